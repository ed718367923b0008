#pragma once

// The table of the favourites screen: one row per favourite merchant, in the order given. A row
// shows the name in the main colour, the address on two lines at most, a thin bar in the main
// colour along its left edge and, at the right, a grey frame for the thumbnail with a small spinner
// while the screen is shown. The thumbnail comes from the image cache at once, or is fetched 2000 ms
// later while the row is still in the table, and fades in; the gift-voucher badge comes with it.
// The spinner stops once the thumbnail shows or its download fails.

#include <functional>
#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "platform/widget/TableView.h"
#include "screens/merchants/FavouriteEntries.h"
#include "shell/lists/RowSpinners.h"

namespace screens::merchants {

class FavouritesList {
  public:
    using TapFn = std::function<void(const FavouriteEntry& entry)>;

    // The spinners are the screen's: drawn only while it is shown.
    FavouritesList(app::AppContext& ctx, shell::RowSpinners& spinners) : ctx_(ctx), spinners_(spinners) {}

    // Replaces the table (if any) by one of these entries in `parent`, from `top` to the bottom.
    void show(platform::Group& parent, double top, std::vector<FavouriteEntry> entries, TapFn onTap);
    // The rows drawn again (the spinners come back after a show).
    void redraw();

    const std::shared_ptr<platform::TableView>& table() const { return table_; }

    static constexpr double kRowHeight = 76;
    static constexpr double kThumbnailDelay = 2000;

  private:
    void drawRow(platform::Row& row);

    app::AppContext& ctx_;
    shell::RowSpinners& spinners_;
    std::vector<FavouriteEntry> entries_;
    TapFn onTap_;
    std::shared_ptr<platform::TableView> table_;
};

}  // namespace screens::merchants
