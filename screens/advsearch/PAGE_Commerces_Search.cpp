#include "screens/advsearch/PAGE_Commerces_Search.h"

#include "app/kit/OfflineAlert.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "shell/frames/OverlayHooks.h"

namespace screens::advsearch {

namespace {

shell::FrameOptions resultsFrame() {
    shell::FrameOptions f;
    f.picto = shell::FrameOptions::Picto::Beneath;  // the form's section
    f.menuButton = false;
    f.closeFade = 0;  // at once
    f.returnTo = app::scene::PAGE_Accueil;
    f.dragHandler = true;
    return f;
}

}  // namespace

PAGE_Commerces_Search::PAGE_Commerces_Search(app::AppContext& ctx)
    : ScreenFrame(ctx, resultsFrame()), spinners_(ctx), list_(ctx, spinners_) {}

void PAGE_Commerces_Search::drawContent(platform::Group& view, const platform::Params& params) {
    view_ = std::static_pointer_cast<platform::Group>(view.shared_from_this());
    // A merchant page opened from here shows the merchant tapped, not the menu search's pick.
    ctx_.session.testg.reset();
    query_ = app::AdvancedSearchParams::fromParams(params).query;
    send();
}

void PAGE_Commerces_Search::send() {
    const unsigned number = ++request_;
    ctx_.sys.native.setActivityIndicator(true);
    ctx_.requests.post(app::advancedSearchRequest(query_), [&ctx = ctx_, this, number,
                                                            watch = alive()](const app::ServerReply& reply) {
        // Stored in any case; drawn only into this overlay while it lives, from its latest
        // request. The overlay may be gone: reach the app through the context.
        ctx.sys.native.setActivityIndicator(false);
        app::AdvancedSearchResult result;
        if (reply) result = app::storeAdvancedSearch(ctx.sys.files, *reply.body);
        if (!watch.alive() || number != request_) return;
        if (!result.listed) return offerRetry();
        list_.show(*view_, headerBottom(), resultEntries(result.hits),
                   [this](const shell::MerchantRowEntry& merchant) { openMerchant(merchant.asnumber); });
    });
}

void PAGE_Commerces_Search::offerRetry() {
    ctx_.sys.native.showAlert(app::kOfflineTitle, app::kOfflineMessage, {"Reéssayer", "ok"},
                              [this, watch = alive()](const platform::AlertResult& r) {
                                  if (watch.alive() && r.index == 1) send();
                              });
}

void PAGE_Commerces_Search::openMerchant(const std::string& asnumber) {
    ctx_.session.testg.reset();
    auto& scenes = ctx_.sys.scenes;
    scenes.removeScene(app::scene::PAGE_Commerces_Fiche, true);
    scenes.gotoScene(app::scene::PAGE_Commerces_Fiche,
                     {platform::Effect::SlideLeft, 400,
                      app::MerchantDetailParams{.asnumber = asnumber, .query = query_}.toParams()});
}

void PAGE_Commerces_Search::willShow(const platform::Params&) {
    if (auto* hooks = shell::overlayHooksBeneath(*this)) hooks->overlayBegan();
}

void PAGE_Commerces_Search::didShow(const platform::Params&) {
    spinners_.allow();
    // The rows on screen get their spinners.
    list_.redraw();
}

void PAGE_Commerces_Search::willHide() {
    spinners_.stop();
    // The answer still out will be stored, but nothing waits for it on screen.
    if (ctx_.requests.pending(app::kAdvancedSearchChannel)) ctx_.sys.native.setActivityIndicator(false);
}

void PAGE_Commerces_Search::didHide() {
    if (auto* hooks = shell::overlayHooksBeneath(*this)) hooks->overlayEnded();
}

}  // namespace screens::advsearch
