/*
 * Builds the product page through two chained requests. drawContent starts refreshProduct, which
 * stores and reads back the product and then calls fetchMerchant, which does the same for the
 * merchant; buildBody runs only when both rows were found. Each failure shows an alert but lets
 * the chain go on with what the tables hold. prepare must come first, since it sets the two keys
 * the requests use and clears what an earlier opening left. The way back, for the arrow as for the
 * back key, is worked out from the previous scene's name.
 */
#include "screens/catalogue/PAGE_Catalogue_Fiche.h"

#include "app/ProductTable.h"
#include "app/deals/DealOpening.h"
#include "app/deals/DealShare.h"
#include "app/deals/DealSource.h"
#include "app/kit/OfflineAlert.h"
#include "app/kit/TextCleaning.h"
#include "app/merchants/MerchantCache.h"
#include "app/merchants/MerchantLookup.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "app/store/RowText.h"
#include "screens/catalogue/ProductCategories.h"
#include "screens/catalogue/ProductDetailBack.h"
#include "shell/detail/ActionBand.h"
#include "shell/detail/MerchantBlock.h"
#include "shell/distance/Distance.h"
#include "shell/frames/HeaderButtons.h"
#include "shell/kit/Location.h"
#include "shell/kit/PageFrame.h"
#include "shell/widgets/SharingPanel.h"

namespace screens::catalogue {

namespace {

namespace scene = app::scene;

constexpr double kBarHeight = 20;
constexpr int kHeaderTitleBytes = 20;
constexpr const char* kDescriptionTitle = "DESCRIPTION DU PRODUIT/SERVICE";
constexpr const char* kAnalyticsType = "Bouton Fiche BP";

}  // namespace

PAGE_Catalogue_Fiche::PAGE_Catalogue_Fiche(app::AppContext& ctx)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreen()) {}

// Takes from the session and the scene manager what the later steps need, then empties the state
// of an earlier opening. The ordering block is dropped before the row and the group it was built
// from.
void PAGE_Catalogue_Fiche::prepare(const platform::Params& params) {
    origin_ = shell::takeSearchOrigin(ctx_);
    const app::ProductDetailParams p = app::ProductDetailParams::fromParams(params);
    prodnum_ = p.prodnum;
    asnumber_ = p.asnumber;
    ctx_.session.testg.reset();
    // Noted now for drawContent, which draws no back arrow on a page that followed the push
    // overlay.
    fromPush_ = ctx_.sys.scenes.previousOverlayName() == scene::PAGE_Push;
    ordering_.reset();
    productRow_.reset();
    product_.reset();
    shareReady_ = false;
    page_.reset();
    carousel_.reset();
    orderingSlot_.reset();
}

// The title starts empty because the product is not read yet; refreshProduct sets it on the
// header's text object.
shell::ScreenFrame::HeaderText PAGE_Catalogue_Fiche::headerText(const platform::Params&) const {
    return {std::string(), std::nullopt, catalogueColor(ctx_)};
}

void PAGE_Catalogue_Fiche::drawContent(platform::Group& view, const platform::Params&) {
    view_ = std::static_pointer_cast<platform::Group>(view.shared_from_this());
    const std::string previous = ctx_.sys.scenes.previousSceneName();
    if (!fromPush_ && showsProductBackButton(previous)) {
        // The arrow takes its x from the menu button, held by a weak handle; if that button is
        // gone, no arrow is drawn.
        if (auto menu = ctx_.globals.btn_menu.lock())
            view.insert(shell::makeBackArrow(ctx_, menu->x, [this] { returnToPrevious(); }));
    }
    // The button is there before anything can be shared; its lambda reads the flag when called, so
    // it sees the change share makes later.
    view.insert(shell::createShareButton(ctx_, [this] { return shareReady_; }));
    refreshProduct();
}

void PAGE_Catalogue_Fiche::refreshProduct() {
    app::AppContext& ctx = ctx_;
    // Stays on across both requests: the merchant's callback turns it off, or this request's own
    // callback if the page has gone and the chain stops there.
    ctx.sys.native.setActivityIndicator(true);
    // `ctx` is captured beside `this` so that the reply can be stored and the indicator stopped
    // without touching a page that no longer exists.
    ctx.requests.post(
        app::oneProductRequest(prodnum_), [this, &ctx, watch = alive()](const app::ServerReply& reply) {
            // Stored whatever became of the page; a reply that is no list is a failed request.
            const bool stored =
                reply &&
                app::upsertProducts(ctx.sys.files, *reply.body, app::ProductItems::FirstOnly).has_value();
            if (!watch.alive()) {
                ctx.sys.native.setActivityIndicator(false);
                return;
            }
            if (!stored) app::showOfflineAlert(ctx);
            // Read from the table whether or not the request succeeded, so a fresh and a cached
            // product take the same path.
            productRow_ = app::readProduct(ctx.sys.files, prodnum_);
            if (productRow_) product_ = detailProduct(*productRow_);
            if (head() && head()->titletext)
                head()->titletext->setText(product_ ? app::ellips(product_->name, kHeaderTitleBytes) : "-");
            // Called even without a product row: the merchant's cache is still refreshed, and
            // fetchMerchant's last test keeps the body from being built.
            fetchMerchant();
        });
}

void PAGE_Catalogue_Fiche::fetchMerchant() {
    app::AppContext& ctx = ctx_;
    app::lookupMerchant(ctx, asnumber_, app::LookupStoring::RefillWithFirst,
                        [this, &ctx, watch = alive()](const app::LookupResult& result) {
                            // Comes before the test for a living page, otherwise leaving during
                            // the request would keep the indicator turning.
                            ctx.sys.native.setActivityIndicator(false);
                            if (!watch.alive()) return;
                            if (!result.ok()) app::showOfflineAlert(ctx);
                            // The read below needs the table, which a failed lookup may not have
                            // left behind.
                            app::ensureCommerceTable(ctx.sys.files);
                            const auto merchant = app::readCommerce(ctx.sys.files, asnumber_);
                            if (merchant && product_) buildBody(*merchant);
                        });
}

void PAGE_Catalogue_Fiche::buildBody(const platform::DbRow& merchant) {
    // A page is built once per opening: page_ is set further down and emptied only by prepare. A
    // view already removed gets no blocks.
    if (page_ || !view_ || view_->isRemoved()) return;
    const std::string color = catalogueColor(ctx_);
    markPromotedRead();

    const std::shared_ptr<app::GeoPoint> user = shell::getuserlocgps(ctx_);
    const double metres = shell::distanceTo(*user, app::columnText(merchant, "latitude"),
                                            app::columnText(merchant, "longitude"));
    shell::insertDistanceBar(ctx_, *view_, metres, color, headerBottom());

    // The blocks, in the order of the page; each under the one before, an empty one taking no room.
    page_ = std::make_unique<shell::DetailPage>(ctx_, *view_, headerBottom() + kBarHeight);
    carousel_ = std::make_unique<shell::PhotoCarousel>(ctx_, product_->photos, shell::PictureFit::Centred);
    page_->add(carousel_->block());
    const std::string merchantName = app::gsubs(app::columnText(merchant, "nom"), "up");
    page_->add(titlePriceBlock(ctx_, *product_, merchantName, color));
    // Made for every product, with or without an ordering block, so that the page has a fixed
    // place that resizeOrdering can address.
    orderingSlot_ = std::make_shared<platform::Group>();
    orderingSlot_->name = "orderingBlock";
    // The ordering block draws into its place, and the blocks below follow its height.
    if (ordering::OrderingBlock::isDrawn(*productRow_)) {
        ordering_ = std::make_unique<ordering::OrderingBlock>(
            ctx_, *orderingSlot_, *productRow_, merchant,
            ordering::OrderingBlock::Options{.width = ctx_.globals.W,
                                             .onHeightChanged = [this](double h) { resizeOrdering(h); }});
    }
    // The place enters the page with the block's present height, or 0 without a block; later
    // changes come through resizeOrdering.
    page_->add({orderingSlot_, ordering_ ? ordering_->height() : 0});
    page_->add(shell::textSection(ctx_, kDescriptionTitle, color, product_->description));
    page_->add(shell::merchantBlock(ctx_, merchant, color));

    const auto actions = shell::merchantActions(
        ctx_, merchant, asnumber_, [this](const char* item) { logSelectContent(kAnalyticsType, item); });
    // actionBand may give nothing for these actions, and the page then ends with the merchant
    // block.
    if (auto band = shell::actionBand(ctx_, actions)) page_->add(*band);

    share(merchantName);
}

// Does nothing while either the page or the place is missing, so a height told too early is
// ignored.
void PAGE_Catalogue_Fiche::resizeOrdering(double height) {
    if (page_ && orderingSlot_) page_->resize(*orderingSlot_, height);
}

// Acts only on a product whose promo is "1" and for which dealSource finds a slot. The unread
// count is passed on only when the marking returned one, so otherwise the count held before stays.
void PAGE_Catalogue_Fiche::markPromotedRead() {
    if (product_->promo != "1") return;
    const auto slot = app::dealSource(ctx_.slots, "", std::nullopt);
    if (!slot) return;
    const app::DealOpening marked = app::markPromotedProductRead(ctx_.sys.files, *slot, prodnum_);
    if (marked.unreadLeft) app::takeUnreadLeft(ctx_.slots, "", *marked.unreadLeft);
}

// Needs product_, which buildBody's caller has checked. The flag goes up last, once the keys are
// in the session and the panel is in the view and in the globals, so the share button never finds
// half of it.
void PAGE_Catalogue_Fiche::share(const std::string& merchantName) {
    const app::ProductShareInput input{.prodnum = prodnum_,
                                       .name = product_->name,
                                       .merchant = merchantName,
                                       .text = product_->description,
                                       .photo = product_->photo};
    app::setProductShareKeys(ctx_.session, input, app::productShareTexts(ctx_.config, input));
    auto panel = shell::newSharingPanel(ctx_);
    view_->insert(panel);
    ctx_.globals.sharingPanel = panel;
    shareReady_ = true;
}

void PAGE_Catalogue_Fiche::returnToPrevious() {
    const ProductBack back =
        planProductBack(ctx_.sys.scenes.previousSceneName(), origin_.fromSearch(), asnumber_);
    // Search results have their own way back and skip the scene change below; a missing query is
    // passed as an empty string.
    if (back.kind == ProductBack::Kind::SearchResults) {
        shell::returnToSearchResults(ctx_, origin_.requete.value_or(""));
        return;
    }
    platform::SceneManager& scenes = ctx_.sys.scenes;
    // A scene marked as rebuilt is removed first, so that gotoScene makes it anew with back.params
    // instead of showing the kept one.
    if (back.rebuilt) scenes.removeScene(back.scene, true);
    scenes.gotoScene(back.scene, {platform::Effect::SlideRight, 400, back.params});
}

void PAGE_Catalogue_Fiche::willShow(const platform::Params&) {
    ctx_.ports.basket->setOrderButtons(std::nullopt, std::nullopt);
}

void PAGE_Catalogue_Fiche::didShow(const platform::Params&) {
    // Set at each showing from the scene that came before, so the back key follows the opener of
    // this page.
    ctx_.sys.scenes.returnTo = productBackKey(ctx_.sys.scenes.previousSceneName());
}

void PAGE_Catalogue_Fiche::willHide() {
    shell::hideSharingPanel(ctx_);
}

}  // namespace screens::catalogue
