/*
 * Reads the favourites from local storage, asks for their merchants and lists what the cache then
 * holds. drawContent() sets the group, the favourites and the list's top, which buildList() needs
 * when the answer comes later. Success and failure both end in buildList(), a failure raising the
 * alert first. Row spinners are allowed only while the screen is the current one, so showing,
 * hiding and list building each switch them.
 */
#include "screens/merchants/PAGE_Favoris.h"

#include "app/kit/OfflineAlert.h"
#include "app/kit/TextCleaning.h"
#include "app/merchants/Favourites.h"
#include "app/merchants/MerchantCache.h"
#include "app/merchants/MerchantLookup.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "shell/kit/PageFrame.h"
#include "shell/lists/BagEmptyState.h"

namespace screens::merchants {

PAGE_Favoris::PAGE_Favoris(app::AppContext& ctx)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreenBackHome()), spinners_(ctx), list_(ctx, spinners_) {}

void PAGE_Favoris::drawContent(platform::Group& view, const platform::Params&) {
    // Kept as a shared pointer because buildList() runs from a later callback, after this
    // reference has gone out of scope.
    view_ = std::static_pointer_cast<platform::Group>(view.shared_from_this());
    // A merchant page opened from a row shows that row's merchant, not the menu search's.
    ctx_.session.testg.reset();
    favourites_ = app::readFavourites(ctx_.sys.files);
    requestFavourites();

    auto bar = shell::createsmallbar(ctx_, app::upperstr(kBar), ctx_.config.maincolor);
    bar->y = headerBottom();
    view.insert(bar);
    listTop_ = headerBottom() + bar->bar->height();

    if (favourites_.empty()) {
        shell::EmptyStateTexts texts{kEmpty, kEmpty};
        texts.cityChoice = false;
        shell::showBagEmptyState(ctx_, view, listTop_, texts, ctx_.config.maincolor);
    }
}

void PAGE_Favoris::requestFavourites() {
    // Each request carries its own number: if request 2 starts while 1 is still out, answer 1
    // finds request_ at 2 and builds nothing.
    const unsigned number = ++request_;
    const bool sent = app::lookupFavourites(
        ctx_, favourites_, [&ctx = ctx_, this, number, watch = alive()](const app::LookupResult& result) {
            // Stored in any case; drawn only into this screen while it
            // lives, from its latest request.
            // The screen may be gone: reach the app
            // through the context, never through it.
            if (!watch.alive()) {
                ctx.sys.native.setActivityIndicator(false);
                return;
            }
            if (number != request_) return;
            // The alert does not replace the list: after a failure buildList() still runs and
            // shows what the cache has.
            if (!result.ok()) offerRetry();
            buildList();
        });
    // Switched on only for a request that was sent, since only an answer switches it off again.
    if (sent) ctx_.sys.native.setActivityIndicator(true);
}

void PAGE_Favoris::offerRetry() {
    ctx_.sys.native.showAlert(app::kOfflineTitle, app::kOfflineMessage, {"Reéssayer", "ok"},
                              [this, watch = alive()](const platform::AlertResult& r) {
                                  // Buttons count from 1 here: index 1 is "Reéssayer".
                                  if (watch.alive() && r.index == 1) requestFavourites();
                              });
}

void PAGE_Favoris::buildList() {
    spinners_.stop();
    // The answer may come before the screen is fully shown or while another is current; spinners
    // then stay off until didShow() allows them and redraws the rows.
    if (ctx_.sys.scenes.currentSceneName() == name()) spinners_.allow();
    list_.show(*view_, listTop_, favouriteEntries(app::readCommercesOf(ctx_.sys.files, favourites_)),
               [this](const FavouriteEntry& entry) { openMerchant(entry.asnumber); });
    ctx_.sys.native.setActivityIndicator(false);
}

void PAGE_Favoris::openMerchant(const std::string& asnumber) {
    auto& scenes = ctx_.sys.scenes;
    // A merchant page left from an earlier tap is dropped first, so the one that opens is built
    // for this asnumber.
    scenes.removeScene(app::scene::PAGE_Commerces_Fiche, true);
    scenes.gotoScene(app::scene::PAGE_Commerces_Fiche,
                     {platform::Effect::SlideLeft, 400, app::MerchantDetailParams{asnumber}.toParams()});
}

void PAGE_Favoris::didShow(const platform::Params&) {
    spinners_.allow();
    // The rows on screen get their spinners.
    list_.redraw();
}

void PAGE_Favoris::willHide() {
    spinners_.stop();
}

}  // namespace screens::merchants
