#pragma once

// The car parks screen: the town's car parks (the merchants of category 915) under two tabs,
// "Listing", ordered by distance band from the user, members first within a band, with their free
// places, and "Carte", the same car parks on the web map of mapparkings.html.
//
// Built once and kept until a town change: later openings show it as it was, without a request.
// At its building it asks the lookup script for category 915 (sub-category 0, whatever the app
// options say), refills the merchant cache with the answer and fills the list from the cache. Each
// fill asks `json_parking.php` for every car park's free places; only the latest answer of a car
// park counts, and a failed one keeps the figure shown. The map page is written once the first
// fill's figure requests have all answered or failed, and the map's web view made then.
//
// From the first successful answer on, every 10 s while the screen is shown, the car parks of the
// last fill are ordered again from the user's newest position (the cache is not read again: other
// screens refill it meanwhile) and their figures asked again, the list keeping its scroll position;
// the map keeps its page. A failed request, or an answer that is not a merchant list, shows the
// offline alert and fills the list from the cache as it stands, with no refresh; the next showing
// asks again, and its first successful fill writes the map page anew.
//
// A tap on a car park opens its merchant page afresh (`asnumber`); the back arrow and the back key
// lead home. Links of the map written "#" and a web address open outside the app, with the user's
// position in place of "XXXXXXX".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/core/RunLoop.h"
#include "platform/native/NativeView.h"
#include "platform/widget/TabBar.h"
#include "screens/merchants/ParkingEntries.h"
#include "screens/merchants/ParkingList.h"
#include "shell/frames/ScreenFrame.h"

namespace screens::merchants {

class PAGE_Parking : public shell::ScreenFrame {
  public:
    explicit PAGE_Parking(app::AppContext& ctx);

    void destroy() override;

    static constexpr const char* kTitle = "Parkings";
    static constexpr double kRefreshMs = 10000;
    static constexpr double kTabBarHeight = 40;

    // The map's web view (null until the first fill's page is written) and the list's table.
    const std::shared_ptr<platform::WebView>& mapView() const { return map_; }
    const std::shared_ptr<platform::TableView>& table() const { return list_.table(); }

  private:
    enum Tab { Listing = 0, Carte = 1 };

    HeaderText headerText(const platform::Params&) const override { return {kTitle}; }
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;
    void didHide() override;

    void requestParkings();
    void onParkings(bool ok);
    void fill(bool afterSuccess);
    void refresh();
    void showList();
    void askFigures(bool forPage);
    void onFigure(const std::string& asnumber, unsigned number, unsigned batch,
                  const app::ServerReply& reply);
    void writePage();
    void pressTab(Tab tab);
    void placeMap();
    void onMapEvent(const platform::WebEvent& event);
    void openCarPark(const std::string& asnumber);

    std::shared_ptr<platform::Group> view_;
    std::shared_ptr<app::GeoPoint> position_;
    std::shared_ptr<platform::TabBar> tabs_;
    double listTop_ = 0;
    Tab tab_ = Listing;
    bool shown_ = false;

    std::vector<ParkingEntry> entries_;  // the last fill's car parks, in list order
    ParkingList::Figures figures_;
    ParkingList list_;
    // The number of the latest figure request of each car park: only its answer counts.
    std::map<std::string, unsigned> latestFigure_;
    unsigned figureRequests_ = 0;
    // The fill whose figure requests the map page waits for, and how many are still out.
    unsigned figureBatch_ = 0, pageBatch_ = 0;
    std::size_t pageWaits_ = 0;

    bool requesting_ = false;
    bool succeeded_ = false;       // a merchant list has come: the refresh runs
    bool pageFromAnswer_ = false;  // the page was written after a successful answer
    platform::TimerHandle refresh_;
    bool hasRefresh_ = false;

    std::shared_ptr<platform::WebView> map_;
    bool movesMap_ = false;  // the per-frame mover follows the map while it is in sight
    std::string lastOpened_;
    double lastOpenedAt_ = 0;
    static constexpr double kRepeatMs = 1000;
};

}  // namespace screens::merchants
