/*
 * Gives feed detail screens their common frame: logo, provider bar, scrolling page, analytics and
 * the picture's lifetime. drawContent reads the story from the parameters, sets up the header and
 * hands a new page to drawBlocks for the content. It also leaves the story's title in the session,
 * where didShow picks it up for the log. addPicture and linkButton supply parts for the blocks.
 */
#include "screens/feeds/FeedDetail.h"

#include "app/scene/FeedParams.h"
#include "screens/feeds/FeedListLook.h"
#include "shell/kit/CachedImage.h"
#include "shell/kit/PageFrame.h"
#include "shell/overlays/WebAddress.h"

namespace screens::feeds {

namespace {

constexpr double kBarHeight = 20;
constexpr const char* kUnnamed = "non identifié";

}  // namespace

FeedDetail::FeedDetail(app::AppContext& ctx, shell::FrameOptions frame, std::optional<std::string> color)
    : ScreenFrame(ctx, std::move(frame)), color_(std::move(color)) {}

shell::ScreenFrame::HeaderText FeedDetail::headerText(const platform::Params& params) const {
    return {app::FeedDetailParams::fromParams(params).story.titre, std::nullopt, color_};
}

void FeedDetail::drawContent(platform::Group& view, const platform::Params& params) {
    const app::FeedStory story = app::FeedDetailParams::fromParams(params).story;
    // Stored even when the title is missing, so that an earlier story's name does not remain;
    // didShow then puts the fallback name in its place.
    ctx_.session.fluxFicheNom = story.titre;
    shell::showProviderLogo(ctx_, *head(), ctx_.session.propulsorimg);

    const double top = headerBottom();
    auto bar = shell::createsmallbar(ctx_, providerBar(ctx_.session.propulsor), color_);
    bar->y = top;
    // The bar goes into the header group, not the view, and the page below starts kBarHeight lower
    // to leave it room.
    head()->insert(bar);

    page_ = std::make_unique<shell::DetailPage>(ctx_, view, top + kBarHeight);
    drawBlocks(*page_, story);
}

void FeedDetail::didShow(const platform::Params&) {
    app::Session& s = ctx_.session;
    // Both names are filled in before the log entry dereferences them. The fallbacks stay in the
    // session even when analytics is off.
    if (!s.fluxlistetitle) s.fluxlistetitle = kUnnamed;
    if (!s.fluxFicheNom) s.fluxFicheNom = kUnnamed;
    if (ctx_.config.firebaseAnalyticsEnabled) {
        ctx_.sys.device.logEvent("view_item",
                                 {{"item_id", ""},
                                  {"item_name", "Flux " + *s.fluxlistetitle + " - " + *s.fluxFicheNom},
                                  {"item_category", "Flux " + *s.fluxlistetitle}});
    }
    ctx_.sys.scenes.returnTo = returnTarget();
}

void FeedDetail::willHide() {
    // The frame is taken off the display before its owner is released; a story without a photo has
    // none to remove.
    if (picture_) picture_->remove();
    picture_.reset();
}

void FeedDetail::addPicture(shell::DetailPage& page, const app::FeedStory& story) {
    if (!story.photo) return;
    // The member owns the frame while the page receives only its block, which lets willHide remove
    // the picture by itself.
    picture_ = std::make_unique<shell::PictureFrame>(ctx_, *story.photo);
    page.add(picture_->block());
}

std::optional<shell::LinkButton> FeedDetail::linkButton(const app::FeedText& address) const {
    const std::optional<std::string> web = address ? shell::webAddress(*address) : std::nullopt;
    // No button results from a missing address or from one that webAddress does not accept.
    if (!web) return std::nullopt;
    shell::LinkButton b;
    b.rest = app::toColor(ctx_.palette.RGBdark(sectionColor(ctx_)));
    b.pressed = paletteColor(sectionColor(ctx_));
    // Captures the device and its own copy of the address, so the button does not depend on this
    // screen or on the local web.
    b.onRelease = [&device = ctx_.sys.device, url = *web] { device.openURL(url); };
    return b;
}

platform::Color FeedDetail::paletteColor(const std::string& key) const {
    return app::toColor(ctx_.palette.RGB(key));
}

}  // namespace screens::feeds
