/*
 * Shows one merchant in two passes over its cached row. The first, while drawing, makes the share
 * texts and panel; the second, after the refresh has answered or failed, also builds the body or
 * shows the missing notice. Both go through loadRecord, and bodyDue_ tells them apart. The
 * server's reply reaches the page partly through the cache and partly through the open states and
 * detail fields kept here. A non-null page_ marks the body as built, so it is built once per
 * opening.
 */
#include "screens/merchants/PAGE_Commerces_Fiche.h"

#include "app/kit/OfflineAlert.h"
#include "app/kit/TextCleaning.h"
#include "app/merchants/MerchantCache.h"
#include "app/merchants/MerchantShare.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "app/scene/WebPageParams.h"
#include "screens/merchants/MerchantInfoSections.h"
#include "shell/detail/ActionBand.h"
#include "shell/distance/Distance.h"
#include "shell/frames/HeaderButtons.h"
#include "shell/kit/Location.h"
#include "shell/kit/PageFrame.h"
#include "shell/search/SearchReturn.h"

namespace screens::merchants {

namespace {

namespace scene = app::scene;

constexpr double kBarHeight = 20;
constexpr double kIndicatorTime = 2000;
constexpr int kMailCut = 12;
constexpr const char* kUnnamed = "non identifié";
constexpr const char* kButtonKind = "Bouton Fiche Commerce";

// The page's frame: a menu screen whose back key target the page declares itself, or not at all.
shell::FrameOptions merchantFrame() {
    shell::FrameOptions f = shell::FrameOptions::menuScreen();
    f.returnTo.reset();
    return f;
}

// Runs before the first row read of each build. If the database doesn't open, no table is created
// and the page carries on.
void ensureMerchantTable(const platform::Files& files) {
    auto db = platform::Database::open(files.path(platform::Dir::Documents, app::kMerchantFile));
    if (db) app::createCommerceTable(db.value);
}

// The merchant as the map overlay takes it.
platform::Json mapPlace(const ShownMerchant& m) {
    return {{"latitude", m.latitude},
            {"longitude", m.longitude},
            {"nom", m.nom},
            {"adresse", m.adresse},
            {"cp", m.cp},
            {"ville", m.ville}};
}

}  // namespace

PAGE_Commerces_Fiche::PAGE_Commerces_Fiche(app::AppContext& ctx) : ScreenFrame(ctx, merchantFrame()) {}

// The entry is taken before the colour is chosen, because the choice depends on the screen the
// user came from.
void PAGE_Commerces_Fiche::prepare(const platform::Params& params) {
    // A recycled page keeps its object: each build starts afresh.
    shown_.reset();
    metres_ = 0;
    openStates_.clear();
    detail_.reset();
    bodyDue_ = shareReady_ = refreshed_ = false;
    // Dropped in the reverse of their build order: the sections were given the layout and the
    // scroll content, and the layout was built on the page's scroll.
    sections_.reset();
    layout_.reset();
    page_.reset();
    carousel_.reset();
    panel_.reset();
    notice_.reset();
    entry_ = takeMerchantPageEntry(ctx_, params, ctx_.sys.scenes.previousSceneName());
    const bool carPark = ctx_.options.parking.go && entry_.previous == scene::PAGE_Parking;
    color_ = ctx_.config.sectionColor(carPark ? "apiparking" : "commerces");
}

shell::ScreenFrame::HeaderText PAGE_Commerces_Fiche::headerText(const platform::Params&) const {
    return {std::string(), std::nullopt, color_};
}

void PAGE_Commerces_Fiche::drawContent(platform::Group& view, const platform::Params&) {
    // Kept because the body, the notice and the sharing panel are inserted later, some of them
    // after the server's reply; those methods first check that the view hasn't been removed.
    view_ = std::static_pointer_cast<platform::Group>(view.shared_from_this());
    ensureMerchantTable(ctx_.sys.files);
    if (showsMerchantBackButton(entry_.previous)) {
        if (auto menu = ctx_.globals.btn_menu.lock())
            view.insert(shell::makeBackArrow(ctx_, menu->x, [this] { returnToPrevious(); }));
    }
    // The button gets a function rather than a value, so it can see shareReady_ turn true after
    // the button was made.
    view.insert(shell::createShareButton(ctx_, [this] { return shareReady_; }));
    // Must come before loadRecord, which dereferences the position to compute the distance.
    user_ = shell::getuserlocgps(ctx_);
    // Read before the refresh so that a merchant already cached can be shared while the request
    // runs. bodyDue_ is still false here, so a missing row passes silently and no body is built.
    loadRecord();
    refresh();
}

void PAGE_Commerces_Fiche::refresh() {
    // The timer captures the context and not the page, so it can still switch the indicator off
    // when the page has gone. The reply needs the page and therefore checks that it is alive.
    app::AppContext& ctx = ctx_;
    ctx.sys.native.setActivityIndicator(true);
    ctx.sys.loop.after(kIndicatorTime, [&ctx] { ctx.sys.native.setActivityIndicator(false); });
    app::lookupMerchantDetail(ctx, entry_.asnumber, ctx.options.catalog.go,
                              [this, watch = alive()](const app::LookupResult& result) {
                                  if (watch.alive()) refreshed(result);
                              });
}

// After a failure the open states and detail fields keep the empty values set by prepare, so the
// body is built from the cached row alone.
void PAGE_Commerces_Fiche::refreshed(const app::LookupResult& result) {
    if (!result.ok()) {
        app::showOfflineAlert(ctx_);
    } else {
        refreshed_ = true;
        openStates_ = result.openStates;
        detail_ = result.detail;
    }
    // Set on success and on failure, and before loadRecord, which tests it; otherwise a failed
    // refresh would leave only the header.
    bodyDue_ = true;
    loadRecord();
}

void PAGE_Commerces_Fiche::loadRecord() {
    const auto row = app::readCommerce(ctx_.sys.files, entry_.asnumber);
    if (!row) {
        if (bodyDue_) showMissing();
        return;
    }
    shown_ = shownMerchant(*row);
    // Worked out again at each read, since the refresh may have changed the stored coordinates.
    metres_ = shell::distanceTo(*user_, shown_->latitude, shown_->longitude);
    ctx_.session.analyticsLabels["commerceNom"] = shown_->nom;
    if (bodyDue_ && !page_) buildBody();
    // Repeated after each successful read, so the share texts follow the refreshed row.
    share();
}

void PAGE_Commerces_Fiche::showMissing() {
    // Nothing is added when a notice or a body is already there, or when the view is gone.
    if (notice_ || page_ || !view_ || view_->isRemoved()) return;
    notice_ = shell::blockText(kMerchantMissing, 12, platform::Color::grey(0.3), shell::kTextMargin,
                               headerBottom() + 20, ctx_.globals.W - 2 * shell::kTextMargin, false,
                               platform::TextAlign::Center);
    notice_->name = "merchantMissing";
    view_->insert(notice_);
}

void PAGE_Commerces_Fiche::buildBody() {
    if (!view_ || view_->isRemoved() || !shown_) return;
    const ShownMerchant& m = *shown_;
    // The header was drawn with an empty title because the name was not yet read. Only the title
    // is cut; the full name goes on to the map, the share texts and the analytics label.
    if (head() && head()->titletext) head()->titletext->setText(app::ellips(m.nom, kMerchantTitleBytes));

    shell::insertDistanceBar(ctx_, *view_, metres_, color_, headerBottom());

    // The page comes first because the layout works inside its scroll. It starts 20 below the
    // header, which leaves room for the distance bar.
    page_ = std::make_unique<shell::DetailPage>(ctx_, *view_, headerBottom() + kBarHeight);
    layout_ = std::make_unique<MerchantPageLayout>(ctx_, page_->scroll());

    carousel_ = std::make_unique<shell::PhotoCarousel>(ctx_, carouselPhotos(m), shell::PictureFit::Fill);
    layout_->fill(MerchantSection::Photos, carousel_->block());

    IdentityInput identity;
    identity.merchant = &*shown_;
    identity.sectionColor = app::toColor(ctx_.palette.RGB(color_));
    identity.bars = openStateBars(openStates_, m.comnum);
    identity.detail = detail_;
    identity.openPage = [this](const std::string& url, const std::string& title) {
        // An earlier web page is removed first, so the overlay is built for this address and
        // title.
        ctx_.sys.scenes.removeScene(scene::PAGE_ExternWebsite, true);
        ctx_.sys.scenes.showOverlay(scene::PAGE_ExternWebsite, {true, platform::Effect::Fade, 400,
                                                                app::WebPageParams{url, title}.toParams()});
    };
    identity.onTap = [this](const char* item) { logSelectContent(kButtonKind, item); };
    layout_->fill(MerchantSection::Identity, merchantIdentity(ctx_, identity));

    // Must precede the sections' input below, which takes the filled action group and its number
    // of columns. A count of 0 means there is no band, and the sections then get a null bar.
    const std::size_t columns = buildActions();
    layout_->fill(
        MerchantSection::Infos,
        infosSection(ctx_, infoLines(ctx_.options.infoville.affCheqKdo, ctx_.options.infoville.cheqKdo, m),
                     color_));
    layout_->fill(MerchantSection::Description, descriptionSection(ctx_, m, color_));

    PageSectionsInput sections;
    // These point at the page's own members, not at locals, so they don't dangle when this method
    // returns.
    sections.merchant = &*shown_;
    sections.detail = &detail_;
    sections.refreshed = refreshed_;
    sections.colour = color_;
    sections.actionBar = columns ? &layout_->group(MerchantSection::Actions) : nullptr;
    sections.actionColumns = columns;
    sections.logTap = [this](const char* item) { logSelectContent(kButtonKind, item); };
    sections_ = std::make_unique<MerchantPageSections>(ctx_, *layout_, page_->scroll().content(), sections);
    layout_->start();
}

// Returns the number of columns in the band. Map and favourite always take the first two, so two
// contact buttons make 4; 0 is returned when no band could be made.
std::size_t PAGE_Commerces_Fiche::buildActions() {
    const ShownMerchant& m = *shown_;
    std::vector<shell::ActionButton> actions;
    // The place is captured by value, so the button doesn't depend on shown_ staying as it is.
    actions.push_back(shell::mapAction([this, place = mapPlace(m)] {
        logSelectContent(kButtonKind, "Voir sur la carte");
        ctx_.sys.scenes.removeScene(scene::PAGE_Commerces_Map, true);
        ctx_.sys.scenes.showOverlay(scene::PAGE_Commerces_Map,
                                    {true, platform::Effect::Fade, 400, app::MapParams{place}.toParams()});
    }));
    actions.push_back(shell::ActionButton{.id = "favourite"});  // the favourite button's column
    for (shell::ActionButton& b :
         shell::contactActions(ctx_, m.tel, m.mail, kMailCut,
                               [this](const char* item) { logSelectContent(kButtonKind, item); }))
        actions.push_back(std::move(b));
    auto band = shell::actionBand(ctx_, actions);
    if (!band) return 0;
    layout_->fill(MerchantSection::Actions, *band);
    return actions.size();
}

void PAGE_Commerces_Fiche::share() {
    if (!view_ || view_->isRemoved() || !shown_) return;
    const app::MerchantShareInput input{.comnum = shown_->comnum,
                                        .name = shown_->nom,
                                        .description = shown_->description,
                                        .photo = shown_->photos[0]};
    app::setMerchantShareKeys(ctx_.session, input, app::merchantShareTexts(ctx_.config, input));
    // The second read would otherwise add a second panel over the first. The global pointer then
    // has to follow the new one.
    if (panel_) panel_->removeSelf();
    panel_ = shell::newSharingPanel(ctx_);
    view_->insert(panel_);
    ctx_.globals.sharingPanel = panel_;
    shareReady_ = true;
}

// Search results have their own way back and leave the method at once; the other kinds share the
// scene change at the end. A scene planned as rebuilt is removed first, so it is created anew
// instead of being shown as it was.
void PAGE_Commerces_Fiche::returnToPrevious() {
    const MerchantBack back = planMerchantBack(entry_);
    platform::SceneManager& scenes = ctx_.sys.scenes;
    switch (back.kind) {
        case MerchantBack::Kind::SearchResults:
            shell::returnToSearchResults(ctx_, entry_.origin.requete.value_or(""));
            return;
        case MerchantBack::Kind::AdvancedSearch:
            ctx_.session.backfromfiche = "toto";
            break;
        case MerchantBack::Kind::Scene:
            if (back.rebuilt) scenes.removeScene(back.scene, true);
            break;
    }
    scenes.gotoScene(back.scene, {platform::Effect::SlideRight, 400, back.params});
}

void PAGE_Commerces_Fiche::didShow(const platform::Params&) {
    // A reference, so the fallback name is written back into the session's labels as well as used
    // in the event.
    auto& name = ctx_.session.analyticsLabels["commerceNom"];
    if (name.empty()) name = kUnnamed;
    if (ctx_.config.firebaseAnalyticsEnabled) {
        ctx_.sys.device.logEvent(
            "view_item",
            {{"item_id", ""}, {"item_name", "COM - " + name}, {"item_category", "Fiche Commerce"}});
    }
    // The back key's target is set here and not by the frame, whose own target was cleared in
    // merchantFrame. When no key is planned, returnTo is left untouched.
    if (const auto key = merchantBackKey(entry_.previous)) {
        if (key->removed) ctx_.sys.scenes.removeScene(key->scene, true);
        ctx_.sys.scenes.returnTo = key->scene;
    }
}

void PAGE_Commerces_Fiche::willHide() {
    // Null when the page is left before its body was built.
    if (sections_) sections_->stop();
    shell::hideSharingPanel(ctx_);
}

}  // namespace screens::merchants
