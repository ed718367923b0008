/*
 * Keeps one set of car parks in memory and feeds both the list and the web map from it. An answer
 * leads to fill(), which loads the entries, shows them and asks for their figures; the timer's
 * refresh() reorders the same entries and asks again. Figures come back one by one into a map
 * shared with the list, and the last reply of a chosen batch triggers writePage(). The flags for
 * shown, requesting and succeeded decide when to ask again, when the timer runs and where the map
 * stands. destroy() puts this state back so that the screen can be built anew.
 */
#include "screens/merchants/PAGE_Parking.h"

#include "app/kit/OfflineAlert.h"
#include "app/merchants/MerchantCache.h"
#include "app/merchants/MerchantLookup.h"
#include "app/merchants/ParkingPlaces.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "screens/merchants/ParkingMapPage.h"
#include "shell/kit/Location.h"
#include "shell/overlays/MoveWebview.h"

namespace screens::merchants {

namespace {

constexpr const char* kChannel = "car parks";
// Where the map waits while it is not to be seen.
constexpr double kOutOfSight = 3000;
// Both arrays are indexed by the Tab values, so their order must follow that enum.
const char* const kTabLabels[] = {"Listing", "Carte"};
const char* const kTabAnalytics[] = {"Listing Parkings", "Carte Parkings"};

}  // namespace

// figures_ is declared before list_, so it already exists when the list receives it.
PAGE_Parking::PAGE_Parking(app::AppContext& ctx)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreenBackHome()), list_(ctx, figures_) {}

void PAGE_Parking::drawContent(platform::Group& view, const platform::Params&) {
    view_ = std::static_pointer_cast<platform::Group>(view.shared_from_this());
    ctx_.session.testg.reset();
    // The pointer is kept, not a copy of the point: each later use of *position_ reads the user's
    // position as it stands then.
    position_ = shell::getuserlocgps(ctx_);

    platform::TabBarOptions bar;
    bar.id = "parking tabs";
    bar.left = 0;
    bar.top = headerBottom();
    bar.width = ctx_.globals.W;
    bar.height = kTabBarHeight;
    for (Tab tab : {Listing, Carte}) {
        bar.buttons.push_back({.id = kTabLabels[tab],
                               .label = kTabLabels[tab],
                               .selected = tab == Listing,
                               .onPress = [this, tab](const platform::TabEvent&) { pressTab(tab); }});
    }
    tabs_ = platform::newTabBar(ctx_.sys, std::move(bar));
    view.insert(tabs_);
    listTop_ = headerBottom() + kTabBarHeight;

    requestParkings();
}

void PAGE_Parking::requestParkings() {
    requesting_ = true;
    ctx_.sys.native.setActivityIndicator(true);
    app::lookupCategory(ctx_, kParkingCategory, kParkingSubCategory,
                        [&ctx = ctx_, this, watch = alive()](const app::LookupResult& result) {
                            // Stored in any case; the screen may be gone meanwhile.
                            if (!watch.alive()) {
                                // Reached through the captured context, because members of this
                                // screen can no longer be used here.
                                ctx.sys.native.setActivityIndicator(false);
                                return;
                            }
                            onParkings(result.ok());
                        },
                        {.channel = kChannel});
}

void PAGE_Parking::onParkings(bool ok) {
    requesting_ = false;
    if (!ok) {
        ctx_.sys.native.showAlert(app::kOfflineTitle, app::kOfflineMessage, {"ok"});
        // The cache still fills the list after a failure, but succeeded_ stays false, which lets
        // didShow() ask again.
        fill(false);
        return;
    }
    succeeded_ = true;
    fill(true);
    // The flag keeps it to one timer; a second one would double the refreshes and the figure
    // requests.
    if (!hasRefresh_) {
        // Created paused when the answer lands while the screen is not shown: it first runs at the
        // next showing.
        refresh_ = ctx_.sys.loop.after(
            kRefreshMs, [this](int, platform::TimerHandle) { refresh(); },
            platform::TimerOptions{.iterations = 0, .owner = alive(), .paused = !shown_});
        hasRefresh_ = true;
    }
}

void PAGE_Parking::fill(bool afterSuccess) {
    entries_ = loadParkings(ctx_.sys.files.path(platform::Dir::Documents, app::kMerchantFile), *position_,
                            ctx_.config.palierDistance);
    showList();
    // The map's page: written from the first fill, and once more from the first fill after a
    // successful answer when the first one fell back on the cache.
    const bool page = !pageBatch_ || (afterSuccess && !pageFromAnswer_);
    // After a failed first answer the page is written with this flag false. A second failure
    // writes nothing, as pageBatch_ is set and afterSuccess is false. The first success writes it
    // again and sets the flag.
    if (page) pageFromAnswer_ = afterSuccess;
    askFigures(page);
    ctx_.sys.native.setActivityIndicator(false);
}

// The order of the steps matters: sorting uses the distances just measured, and the headings made
// in showList() expect sorted entries.
void PAGE_Parking::refresh() {
    measureParkings(entries_, *position_);
    orderParkings(entries_, ctx_.config.palierDistance);
    showList();
    askFigures(false);
}

void PAGE_Parking::showList() {
    list_.show(*view_, listTop_, entries_, parkingHeadings(entries_, ctx_.config.palierDistance),
               [this](const ParkingEntry& entry) { openCarPark(entry.asnumber); });
    // Applied after show(), since the list may be rebuilt while the map's tab is the chosen one.
    list_.setVisible(tab_ == Listing);
}

// Posts one request per car park. The batch number tells which replies the map page waits for:
// with 3 car parks in batch 1, pageWaits_ starts at 3, and a refresh sending batch 2 leaves both
// pageBatch_ and that count alone.
void PAGE_Parking::askFigures(bool forPage) {
    const unsigned batch = ++figureBatch_;
    if (forPage) {
        pageBatch_ = batch;
        // Set before anything is posted, so the total stands before the first reply is counted
        // down from it.
        pageWaits_ = entries_.size();
    }
    for (const ParkingEntry& entry : entries_) {
        const unsigned number = ++figureRequests_;
        latestFigure_[entry.asnumber] = number;
        ctx_.requests.post(
            app::parkingPlacesRequest(entry.comnum),
            [this, watch = alive(), as = entry.asnumber, number, batch](const app::ServerReply& reply) {
                if (watch.alive()) onFigure(as, number, batch, reply);
            });
    }
    // Without car parks no reply will ever come, so the page is written at once, with no
    // locations.
    if (forPage && pageWaits_ == 0) writePage();
}

void PAGE_Parking::onFigure(const std::string& asnumber, unsigned number, unsigned batch,
                            const app::ServerReply& reply) {
    // A failed request keeps the figure shown; an answer overtaken by a later request is dropped.
    if (reply && latestFigure_[asnumber] == number) {
        figures_[asnumber] = app::readParkingPlaces(*reply.body).figure;
        list_.redraw();
    }
    // Failed and overtaken replies count too, or one of them would hold the page back for good.
    // The test for more than 0 keeps the unsigned count from wrapping round.
    if (batch == pageBatch_ && pageWaits_ > 0 && --pageWaits_ == 0) writePage();
}

// Joins the entries with the figures received so far; a car park without one gets the placeholder
// text. The web view is made on the first call and reused for a later page.
void PAGE_Parking::writePage() {
    std::vector<ParkingLocation> locations;
    locations.reserve(entries_.size());
    for (const ParkingEntry& e : entries_) {
        auto figure = figures_.find(e.asnumber);
        locations.push_back({e.name, e.latitude, e.longitude,
                             figure == figures_.end() ? std::string(app::kNoParkingFigure) : figure->second});
    }
    const platform::Dir dir = writeParkingMapPage(ctx_, locations);
    if (!map_) {
        const double top = listTop_, h = ctx_.globals.H;
        // The view is placed by its centre: for a width of 320, x is 3160 here and 160 when in
        // sight.
        map_ = ctx_.sys.native.newWebView(ctx_.globals.W / 2 + kOutOfSight, (top + h) / 2, ctx_.globals.W,
                                          h - top);
        map_->setListener([this, watch = alive()](const platform::WebEvent& e) {
            if (watch.alive()) onMapEvent(e);
        });
        // The map's tab may have been pressed before the view existed; this brings the map in at
        // once in that case.
        placeMap();
    }
    map_->requestFile(dir, kParkingMapPage);
}

void PAGE_Parking::pressTab(Tab tab) {
    tab_ = tab;
    list_.setVisible(tab == Listing);
    placeMap();
    logSelectContent(kTabAnalytics[tab], "Parkings");
}

void PAGE_Parking::placeMap() {
    // Tabs can be pressed, and the screen shown or hidden, before the page is written.
    if (!map_) return;
    const bool inSight = shown_ && tab_ == Carte;
    if (inSight) {
        // Native views float above the stage: the mover keeps the map with the page as the side
        // menu slides it.
        shell::installMoveWebview(ctx_, map_, shell::WebviewForm::Centre);
        movesMap_ = true;
        // Adding the stage's current shift puts the map level with the page even when the side
        // menu has already moved it.
        map_->x = ctx_.globals.W / 2 + ctx_.sys.scenes.stageGroup().x;
    } else {
        // The call names no view, so it is made only while the mover installed by this screen is
        // in force.
        if (movesMap_) shell::removeMoveWebview(ctx_);
        movesMap_ = false;
        map_->x = ctx_.globals.W / 2 + kOutOfSight;
    }
}

void PAGE_Parking::onMapEvent(const platform::WebEvent& event) {
    // Ordinary loads, such as that of the map page itself, carry no "#http" and pass untouched.
    if (event.isError() || event.url.find("#http") == std::string::npos) return;
    // Comes before the repeat test, so that a repeated report of a link is stopped as well.
    if (map_) map_->stop();
    // The view may report one link more than once (the address, then its load): one opening per
    // link.
    const double now = ctx_.sys.loop.now();
    // A link opened at 5000 and reported again at 5400 is ignored, being within 1000 ms; at 6200
    // it opens again. A different link opens without waiting.
    if (event.url == lastOpened_ && now - lastOpenedAt_ < kRepeatMs) return;
    lastOpened_ = event.url;
    lastOpenedAt_ = now;
    if (auto target = parkingLinkTarget(event.url, *position_)) ctx_.sys.device.openURL(*target);
}

void PAGE_Parking::openCarPark(const std::string& asnumber) {
    auto& scenes = ctx_.sys.scenes;
    scenes.removeScene(app::scene::PAGE_Commerces_Fiche, true);
    scenes.gotoScene(app::scene::PAGE_Commerces_Fiche,
                     {platform::Effect::SlideLeft, 400, app::MerchantDetailParams{asnumber}.toParams()});
}

void PAGE_Parking::didShow(const platform::Params&) {
    shown_ = true;
    ctx_.session.testg.reset();
    if (hasRefresh_) ctx_.sys.loop.resume(refresh_);
    // After a failure, each showing asks again until an answer comes.
    if (!succeeded_ && !requesting_ && pageBatch_) requestParkings();
    placeMap();
}

void PAGE_Parking::willHide() {
    shown_ = false;
    ctx_.sys.native.setKeyboardFocus(nullptr);
    // Done before the screen leaves, because a native view would otherwise stay above whatever
    // slides in.
    placeMap();
}

void PAGE_Parking::didHide() {
    if (hasRefresh_) ctx_.sys.loop.pause(refresh_);
}

void PAGE_Parking::destroy() {
    // A screen built again (after a town change) starts afresh: a new request, a new page.
    if (hasRefresh_) ctx_.sys.loop.cancel(refresh_);
    hasRefresh_ = false;
    if (movesMap_) shell::removeMoveWebview(ctx_);
    movesMap_ = false;
    if (map_) map_->removeSelf();
    map_.reset();
    list_.clear();
    view_.reset();
    tabs_.reset();
    tab_ = Listing;
    shown_ = false;
    entries_.clear();
    figures_.clear();
    latestFigure_.clear();
    // figureBatch_ and figureRequests_ are not reset: numbers go on rising, so a late reply from
    // before cannot match a batch or a request of the rebuilt screen.
    pageBatch_ = 0;
    pageWaits_ = 0;
    // Only a lookup still out has left the indicator on.
    if (requesting_) ctx_.sys.native.setActivityIndicator(false);
    requesting_ = false;
    succeeded_ = false;
    pageFromAnswer_ = false;
    lastOpened_.clear();
}

}  // namespace screens::merchants
