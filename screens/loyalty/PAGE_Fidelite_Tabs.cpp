// The loyalty card's tabs beyond "Ma fidelité": the loyalty merchants, the gifts and the sign-up
// page. Each launch clears the content area and takes a new launch number; a reply carries the
// number of its launch and draws only while that is still the latest, so that a slow reply never
// lands over the tab chosen since.
#include <algorithm>

#include "app/Print.h"
#include "app/loyalty/AdelyaUsers.h"
#include "app/loyalty/Gifts.h"
#include "app/merchants/MerchantLookup.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "screens/loyalty/GiftsList.h"
#include "screens/loyalty/MerchantsList.h"
#include "screens/loyalty/PAGE_Fidelite.h"
#include "screens/loyalty/SignUpPage.h"
#include "shell/kit/Location.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/overlays/WebPageOverlay.h"

namespace screens::loyalty {

namespace {

constexpr const char* kLoyaltyCategory = "998";
constexpr const char* kAttention = "Attention";
constexpr const char* kMerchantsOffline =
    "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne seront pas "
    "géolocalisées";
constexpr const char* kGiftsOffline =
    "Vous n'êtes pas connecté a internet. Vous ne pouvez donc pas acceder à la liste des cadeaux";
constexpr const char* kNoGifts =
    "Désolé!\n\n il n'y a pas\n de cadeaux disponibles pour le moment\nRevenez plus tard!";

}  // namespace

void PAGE_Fidelite::cancelTabLaunch() {
    ++launch_;
    if (tabRequestPending_) ctx_.sys.native.setActivityIndicator(false);
    tabRequestPending_ = false;
}

// ---- "Magasins"

void PAGE_Fidelite::launchmagasins() {
    removeAllPages();
    // The merchant page prefers the menu search's pick: this list's tap must show its own merchant.
    ctx_.session.testg.reset();
    const unsigned launch = launch_;
    tabRequestPending_ = true;
    ctx_.sys.native.setActivityIndicator(true);
    const platform::Watch watch = alive();
    app::lookupCategory(
        ctx_, kLoyaltyCategory, "0",
        [this, watch, launch](const app::LookupResult& result) {
            // Stored in any case; drawn only by the screen's latest launch.
            if (!watch.alive() || !isLatestLaunch(launch)) return;
            if (!result.ok())
                app::print(ctx_, "loyalty merchants: the cache stays as it was (" + result.failure + ")");
            onMerchantsStored(launch, result.ok());
        },
        {.channel = "loyalty merchants"});
}

void PAGE_Fidelite::onMerchantsStored(unsigned, bool ok) {
    tabRequestPending_ = false;
    ctx_.sys.native.setActivityIndicator(false);
    if (!ok) ctx_.sys.native.showAlert(kAttention, kMerchantsOffline, {"ok"});
    showMerchants();
}

void PAGE_Fidelite::showMerchants() {
    // The latest fix known now; later fixes move the shared point, not this list.
    const app::GeoPoint user = *shell::getuserlocgps(ctx_);
    LoyaltyMerchantList list = loadLoyaltyMerchants(
        ctx_.sys.files.path(platform::Dir::Documents, app::kMerchantFile), user, ctx_.config.palierDistance);
    merchantsList_ = createTableMagasinsAndFillIt(
        ctx_, contentTop_, spinners_, std::move(list),
        [this](const LoyaltyMerchant& m, std::size_t fromnumrow) { onMerchantTap(m, fromnumrow); });
    if (view_) view_->insert(merchantsList_);
}

void PAGE_Fidelite::onMerchantTap(const LoyaltyMerchant& merchant, std::size_t fromnumrow) {
    platform::SceneManager& scenes = ctx_.sys.scenes;
    scenes.removeScene(app::scene::PAGE_Commerces_Fiche);
    const app::MerchantDetailParams params{merchant.asnumber, "fidmagasins", static_cast<int>(fromnumrow)};
    scenes.gotoScene(app::scene::PAGE_Commerces_Fiche, {platform::Effect::SlideLeft, 400, params.toParams()});
}

// ---- The gifts

void PAGE_Fidelite::launchcadeaux() {
    removeAllPages();
    const unsigned launch = launch_;
    tabRequestPending_ = true;
    ctx_.sys.native.setActivityIndicator(true);
    const platform::Watch watch = alive();
    ctx_.requests.post(app::giftsRequest(), [this, watch, launch](const app::ServerReply& reply) {
        if (!watch.alive() || !isLatestLaunch(launch)) return;
        onGifts(launch, reply.body);
    });
}

void PAGE_Fidelite::onGifts(unsigned, const std::optional<std::string>& body) {
    tabRequestPending_ = false;
    ctx_.sys.native.setActivityIndicator(false);
    const auto gifts = body ? app::readGifts(*body, ctx_.config.palierPoints) : std::nullopt;
    if (!gifts) {
        if (body) app::print(ctx_, "loyalty gifts: the answer is not a gift list");
        giftsOffline();
        return;
    }
    const bool empty = gifts->empty();
    GiftsHeader header;
    header.signedIn = [this] { return app::loadAdelyaUser(ctx_); };
    header.lines = [this] { return headerLines(identity_, collectiveCard_); };
    header.onSignOut = [this] {
        identity_.reset();
        collectiveCard_.reset();
        disconnectAdelyaUser();
    };
    header.onSignIn = [this] {
        // The first tab, pressed as the user would.
        if (tabBar_) tabBar_->setSelected(0, true);
    };
    giftsList_ = createTableCadeauxAndFillIt(
        ctx_, contentTop_, spinners_, giftsContent(*gifts, ctx_.config.palierPoints), std::move(header));
    if (view_) view_->insert(giftsList_);
    if (empty && view_) {
        const double top = contentTop_ + GiftsListLook::kHeaderHeight;
        // Under the header row, the bag as high as the room left allows.
        const double middle = std::max(ctx_.globals.H / 2, top + 135);
        giftsEmpty_ = shell::showBagEmptyState(
            ctx_, *view_, top,
            {.multiTown = kNoGifts, .singleTown = kNoGifts, .cityChoice = false, .middle = middle},
            ctx_.config.maincolor);
    }
}

void PAGE_Fidelite::giftsOffline() {
    const platform::Watch watch = alive();
    ctx_.sys.native.showAlert(kAttention, kGiftsOffline, {"ok"}, [this, watch](const platform::AlertResult&) {
        if (watch.alive())
            ctx_.sys.scenes.gotoScene(app::scene::PAGE_Accueil, {platform::Effect::SlideRight, 400});
    });
}

// ---- The sign-up page

void PAGE_Fidelite::launchmoncompte() {
    removeAllPages();
    const double w = ctx_.globals.W, h = ctx_.globals.H;
    mywebviewcomptefidelite_ = ctx_.sys.native.newWebView(0, contentTop_, w, h - contentTop_);
    mywebviewcomptefidelite_->anchorX = 0;
    mywebviewcomptefidelite_->anchorY = 0;
    moveWebview();
    const platform::Watch watch = alive();
    mywebviewcomptefidelite_->setListener([this, watch](const platform::WebEvent& e) {
        if (watch.alive() && e.isError())
            ctx_.sys.native.showAlert(shell::kWebErrorTitle, e.errorMessage, {"OK"});
    });
    mywebviewcomptefidelite_->request(signUpAddress(
        ctx_.config.loyalty.signUpHost, ctx_.session.isUserConnected, ctx_.session.userAdelyaIdAlpha));
}

}  // namespace screens::loyalty
