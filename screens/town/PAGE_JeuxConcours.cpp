/*
 * Supplies the base overlay with its page settings, header text and address, and hands it no web
 * view of its own: load() receives the view from the base and only sends it to the contest
 * address, built from the configuration.
 */
#include "screens/town/PAGE_JeuxConcours.h"

#include "app/scene/SceneNames.h"

namespace screens::town {

namespace {

// The values are positional, so they must keep the order of Page's members.
shell::WebPageOverlay::Page contestPage() {
    const shell::FrameOptions frame = shell::FrameOptions::menuScreenBackHome();
    return {frame, shell::WebPageOverlay::Source::Web, false, true, shell::WebviewForm::Centre};
}

}  // namespace

PAGE_JeuxConcours::PAGE_JeuxConcours(app::AppContext& ctx) : WebPageOverlay(ctx, contestPage()) {}

std::string PAGE_JeuxConcours::contestAddress(const app::AppContext& ctx) {
    return ctx.config.CitySite() + "jeux-concours/index-mobil.html";
}

shell::ScreenFrame::HeaderText PAGE_JeuxConcours::headerText(const platform::Params&) const {
    // No colour: the header takes the edition's main colour.
    return {"Jeux concours"};
}

void PAGE_JeuxConcours::load(platform::WebView& view) {
    view.request(contestAddress(ctx_));
}

}  // namespace screens::town
