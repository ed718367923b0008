#pragma once

// `PAGE_Commerces_Map`: one place (a merchant or an event's venue, the parameter `commerce`) on a
// map, as a modal overlay, with buttons for walking and driving directions from the user's
// position. On Android and in the simulator the map is the generated web page `map.html` in a web
// view; on Apple devices a native map view whose marker comes 1000 ms after the map.

#include <memory>

#include "app/AppContext.h"
#include "platform/core/RunLoop.h"
#include "shell/frames/ScreenFrame.h"
#include "shell/overlays/Directions.h"
#include "shell/overlays/MapPlace.h"

namespace shell {

// The generated page's name in the temporary directory, and the stand-in page among the resources
// that the web view shows when the page could not be written.
inline constexpr const char* kMapPageFile = "map.html";

class PAGE_Commerces_Map : public ScreenFrame {
  public:
    explicit PAGE_Commerces_Map(app::AppContext& ctx);

    void destroy() override;

    // The map area, between the header group and the button panel.
    double mapTop() const { return mapTop_; }
    double mapBottom() const { return mapBottom_; }
    // The map (`mapCommerce`): the web view of the generated page, or the native map view; null
    // while the overlay is not shown.
    const std::shared_ptr<platform::NativeView>& map() const { return map_; }

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void willHide() override;
    void close() override;
    void drawButtonPanel(platform::Group& view);
    void makeWebMap();
    void makeNativeMap();
    void directions(TravelMode mode);
    void removeMap();

    MapPlace place_;
    std::shared_ptr<app::GeoPoint> position_;
    double mapTop_ = 0, mapBottom_ = 0;
    std::shared_ptr<platform::NativeView> map_;
    platform::TimerHandle markerTimer_;
};

// Writes the page of the place into the temporary directory, after deleting the page of an earlier
// opening; returns the directory the web view loads "map.html" from: the temporary directory when
// this page was written, else the resources (a place without coordinates, a failed write).
platform::Dir writeMapPage(app::AppContext& ctx, const MapPlace& place);

}  // namespace shell
