#pragma once

// The table of the car parks list: the band headings (sticky rows on the list-header colour
// `menuCategoryDefaultColor`) and one row per car park: its name in the row-title font and colour,
// its address on two lines at most, a thin bar in `ZELKlightblue` along the left edge and, towards
// the right edge, the free-places badge, a small rounded square in `ZELKlightblue` holding the
// figure ("-" until one has come). A tap on a car park reports it; headings do nothing.
//
// The rows are replaced as a whole (a refresh re-orders them) with the scroll position kept; a new
// figure draws the rows on screen again.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/widget/TableView.h"
#include "screens/merchants/ParkingEntries.h"

namespace screens::merchants {

class ParkingList {
  public:
    using TapFn = std::function<void(const ParkingEntry& entry)>;
    // The figure shown for a car park, by its `asnumber`.
    using Figures = std::map<std::string, std::string>;

    ParkingList(app::AppContext& ctx, const Figures& figures) : ctx_(ctx), figures_(figures) {}

    // The rows of these entries, with the headings before their rows, in a table made in `parent`
    // from `top` to the bottom the first time; later calls replace the rows of that table and keep
    // its scroll position.
    void show(platform::Group& parent, double top, const std::vector<ParkingEntry>& entries,
              const std::vector<shell::BandHeading>& headings, TapFn onTap);
    // The rows on screen drawn again (their figures changed).
    void redraw();
    // Shown only under the "Listing" tab.
    void setVisible(bool visible);
    // Lets the table go with its screen's view: the next show makes a new one.
    void clear();

    const std::shared_ptr<platform::TableView>& table() const { return table_; }

    static constexpr double kRowHeight = 62;

  private:
    void drawRow(platform::Row& row);

    app::AppContext& ctx_;
    const Figures& figures_;
    std::vector<ParkingEntry> entries_;
    TapFn onTap_;
    std::shared_ptr<platform::TableView> table_;
    bool visible_ = true;
};

}  // namespace screens::merchants
