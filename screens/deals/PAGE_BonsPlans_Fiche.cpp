/*
 * Shows one deal in two steps, because its merchant may have to come from the server. prepare sets
 * the source, the deal and the merchant number that the header, the drawing and the analytics then
 * read. drawContent starts loadMerchant, which calls buildBody as soon as the cache has the
 * merchant, at once or after one request. buildBody ends with share, for sources that share, and
 * this turns shareReady_ on for the header's button. previous_ and origin_, also set in prepare,
 * decide where the back arrow leads.
 */
#include "screens/deals/PAGE_BonsPlans_Fiche.h"

#include "app/deals/DealOpening.h"
#include "app/deals/DealShare.h"
#include "app/kit/OfflineAlert.h"
#include "app/kit/TextCleaning.h"
#include "app/merchants/MerchantCache.h"
#include "app/merchants/MerchantLookup.h"
#include "app/scene/DealParams.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "app/store/RowText.h"
#include "screens/deals/DealDetailBack.h"
#include "screens/deals/DealDetailBlocks.h"
#include "shell/detail/ActionBand.h"
#include "shell/detail/MerchantBlock.h"
#include "shell/distance/Distance.h"
#include "shell/frames/HeaderButtons.h"
#include "shell/kit/Location.h"
#include "shell/kit/PageFrame.h"
#include "shell/widgets/SharingPanel.h"

namespace screens::deals {

namespace {

namespace scene = app::scene;

constexpr double kBarHeight = 20;
constexpr const char* kUnnamed = "non identifié";

std::string dealColor(const app::AppContext& ctx) {
    return ctx.config.sectionColor("bonsplans");
}

}  // namespace

PAGE_BonsPlans_Fiche::PAGE_BonsPlans_Fiche(app::AppContext& ctx)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreen()) {}

void PAGE_BonsPlans_Fiche::prepare(const platform::Params& params) {
    app::Session& s = ctx_.session;
    s.testg.reset();
    origin_ = shell::takeSearchOrigin(ctx_);
    // Opened from the push message overlay, the message is where the user came from (any other
    // overlay, the blank one of the side menu included, stands for the scene beneath).
    const bool fromPush = ctx_.sys.scenes.previousOverlayName() == scene::PAGE_Push;
    // Three later choices rest on this name: whether the back arrow is drawn, where it leads, and
    // the returnTo key set in didShow.
    previous_ = fromPush ? std::string(scene::PAGE_Push) : ctx_.sys.scenes.previousSceneName();
    const app::DealDetailParams p = app::DealDetailParams::fromParams(params);
    asnumber_ = p.asnumber;
    // A new creation may ask the server once more, and the share button is not ready until share
    // has run again.
    requested_ = shareReady_ = false;
    page_.reset();
    carousel_.reset();
    deal_.reset();

    source_ = app::dealSource(ctx_.slots, s.quelbp, p.fromwhere);
    // Without a source both session names become empty instead of keeping those of the deal opened
    // before.
    s.bpsqlitefile = source_ ? source_->file : std::string();
    s.bptablebdd = source_ ? source_->table : std::string();
    if (!source_) return;
    const app::DealOpening opening = app::openDeal(ctx_.sys.files, *source_, p.bpnum);
    deal_ = opening.deal;
    // The number given in the parameters wins; the one in the deal row only fills a gap.
    if (!asnumber_ && deal_) asnumber_ = deal_->asnumber;
    countRead(opening);
}

void PAGE_BonsPlans_Fiche::countRead(const app::DealOpening& opening) {
    // Only a source with a slot suffix has a counter to update. source_ is dereferenced here, so
    // the call must stay after prepare's test for a missing source.
    if (!opening.unreadLeft || !source_->slotSuffix) return;
    app::takeUnreadLeft(ctx_.slots, *source_->slotSuffix, *opening.unreadLeft);
}

shell::ScreenFrame::HeaderText PAGE_BonsPlans_Fiche::headerText(const platform::Params&) const {
    return {deal_ ? deal_->nom : std::nullopt, std::nullopt, dealColor(ctx_)};
}

void PAGE_BonsPlans_Fiche::drawContent(platform::Group& view, const platform::Params&) {
    view_ = std::static_pointer_cast<platform::Group>(view.shared_from_this());
    if (showsDealBackButton(previous_)) {
        if (auto menu = ctx_.globals.btn_menu.lock())
            view.insert(shell::makeBackArrow(ctx_, menu->x, [this] { returnToPrevious(); }));
    }
    // The button is drawn before the share texts exist, so it gets a function that reads
    // shareReady_ at the time it is asked, not a copy of its value now.
    if (source_ && source_->shares())
        view.insert(shell::createShareButton(ctx_, [this] { return shareReady_; }));
    // A deal that is not in its table has no body: its merchant is not looked for.
    if (deal_) loadMerchant();
}

// Runs up to twice per creation: first from drawContent, then from the lookup's callback, when the
// cache is read again and a merchant found there builds the body.
void PAGE_BonsPlans_Fiche::loadMerchant() {
    const std::string asnumber = asnumber_.value_or("");
    app::ensureCommerceTable(ctx_.sys.files);
    if (const auto merchant = app::readCommerce(ctx_.sys.files, asnumber)) {
        buildBody(*merchant);
        return;
    }
    // On the second pass requested_ is already true, so a merchant still missing after the reply
    // ends the search here; without this test the callback and the request would follow each other
    // endlessly. An empty number gives nothing to look up.
    if (requested_ || asnumber.empty()) return;
    requested_ = true;
    app::AppContext& ctx = ctx_;
    ctx.sys.native.setActivityIndicator(true);
    app::lookupMerchant(ctx, asnumber, app::LookupStoring::RefillWithFirst,
                        [this, &ctx, watch = alive()](const app::LookupResult& result) {
                            // Comes before the alive test, or leaving the screen during the
                            // request would keep the indicator on. It goes through the captured
                            // ctx because the screen itself may be gone by now.
                            ctx.sys.native.setActivityIndicator(false);
                            if (!watch.alive()) return;
                            if (!result.ok()) app::showOfflineAlert(ctx);
                            loadMerchant();
                        });
}

void PAGE_BonsPlans_Fiche::buildBody(const platform::DbRow& merchant) {
    const std::optional<std::string> merchantName = app::columnValue(merchant, "nom");
    // A body already built is not built twice, and a view removed while the request ran is not
    // drawn on. A deal without a title or a merchant without a name gets no body at all.
    if (page_ || !deal_ || !deal_->titre || !merchantName || !view_ || view_->isRemoved()) return;
    const std::string color = dealColor(ctx_);
    const std::shared_ptr<app::GeoPoint> user = shell::getuserlocgps(ctx_);

    const double metres = shell::distanceTo(*user, app::columnText(merchant, "latitude"),
                                            app::columnText(merchant, "longitude"));
    shell::insertDistanceBar(ctx_, *view_, metres, color, headerBottom());

    // The page starts below the distance bar, which takes kBarHeight under the header.
    page_ = std::make_unique<shell::DetailPage>(ctx_, *view_, headerBottom() + kBarHeight);
    const std::string title = app::gsubs(deal_->titre, "up");
    page_->add(shell::titleBand(ctx_, title, color));
    carousel_ = std::make_unique<shell::PhotoCarousel>(ctx_, deal_->photos(), shell::PictureFit::Centred);
    page_->add(carousel_->block());

    page_->add(shell::merchantBlock(ctx_, merchant, color));

    const auto actions =
        shell::merchantActions(ctx_, merchant, asnumber_.value_or(""),
                               [this](const char* item) { logSelectContent("Bouton Fiche BP", item); });
    // The band is optional: when actionBand returns none, the next section follows the merchant
    // block directly.
    if (auto band = shell::actionBand(ctx_, actions)) page_->add(*band);

    if (const auto validity = dealValidityText(deal_->date_dbt, deal_->date_fin))
        page_->add(shell::textSection(ctx_, "VALIDITE DU BON PLAN", color, *validity));
    page_->add(shell::textSection(ctx_, "DESCRIPTION", color, app::gsubs(deal_->texte, "low")));

    // Comes last, once the page is complete, and reuses the capitalised title shown in the title
    // band.
    if (source_->shares()) share(merchant, title, shell::merchantBlockName(merchant));
}

void PAGE_BonsPlans_Fiche::share(const platform::DbRow&, const std::string& title,
                                 const std::string& shownName) {
    const app::DealShareInput input{.slotSuffix = source_->slotSuffix.value_or(""),
                                    .bpnum = deal_->bpnum,
                                    .title = title,
                                    .merchant = shownName,
                                    .text = app::gsubs(deal_->texte, "low"),
                                    .photo = deal_->photo.value_or("")};
    // The keys are written and the panel is put in place before shareReady_ turns true, so the
    // button never reports ready with either of them missing.
    app::setDealShareKeys(ctx_.session, input, app::dealShareTexts(ctx_.config, input));
    auto panel = shell::newSharingPanel(ctx_);
    view_->insert(panel);
    ctx_.globals.sharingPanel = panel;
    shareReady_ = true;
}

void PAGE_BonsPlans_Fiche::returnToPrevious() {
    // The plan depends on the previous scene, on whether the deal was reached from a search, and
    // on the merchant number. A return to the search results needs only the stored query and skips
    // the scene change below.
    const DealBack back = planDealBack(previous_, origin_.fromSearch(), asnumber_);
    if (back.kind == DealBack::Kind::SearchResults) {
        shell::returnToSearchResults(ctx_, origin_.requete.value_or(""));
        return;
    }
    platform::SceneManager& scenes = ctx_.sys.scenes;
    // Removed before the transition, so that gotoScene has to create the scene again with
    // back.params instead of showing the one already built.
    if (back.rebuilt) scenes.removeScene(back.scene, true);
    scenes.gotoScene(back.scene, {platform::Effect::SlideRight, 400, back.params});
}

void PAGE_BonsPlans_Fiche::didShow(const platform::Params&) {
    if (ctx_.config.firebaseAnalyticsEnabled && source_ && source_->slotSuffix) {
        const std::string name = deal_ && deal_->titre ? app::gsubs(deal_->titre, "up") : kUnnamed;
        const app::ContentSlot* slot = ctx_.slots.bySuffix(app::SlotKind::Deal, *source_->slotSuffix);
        // Slots above the first are logged with their number less one: slot 3 gives "BP 2 - "
        // before the name and the category "Fiche BP 2". Slot 1, or a suffix that matches no slot,
        // gives the plain "BP - " and "Fiche Bon Plan".
        if (slot && slot->number > 1) {
            const std::string n = std::to_string(slot->number - 1);
            ctx_.sys.device.logEvent("view_item", {{"item_id", "test"},
                                                   {"item_name", "BP " + n + " - " + name},
                                                   {"item_category", "Fiche BP " + n}});
        } else {
            ctx_.sys.device.logEvent(
                "view_item",
                {{"item_id", ""}, {"item_name", "BP - " + name}, {"item_category", "Fiche Bon Plan"}});
        }
    }
    // Stands outside the analytics test, since the way back must be set even when nothing is
    // logged.
    ctx_.sys.scenes.returnTo = dealBackKey(previous_);
}

void PAGE_BonsPlans_Fiche::willHide() {
    shell::hideSharingPanel(ctx_);
}

}  // namespace screens::deals
