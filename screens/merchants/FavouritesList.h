#pragma once

// The table of the favourites screen: one row per favourite merchant, in the order given, each a
// merchant row of the list kit (shell/lists/MerchantRow.h) with its name and bar in the main colour.

#include <functional>
#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "platform/widget/TableView.h"
#include "screens/merchants/FavouriteEntries.h"
#include "shell/lists/MerchantRow.h"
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

    static constexpr double kRowHeight = shell::kMerchantRowHeight;
    static constexpr double kThumbnailDelay = shell::kMerchantThumbnailDelay;

  private:
    void drawRow(platform::Row& row);

    app::AppContext& ctx_;
    shell::RowSpinners& spinners_;
    std::vector<FavouriteEntry> entries_;
    TapFn onTap_;
    std::shared_ptr<platform::TableView> table_;
};

}  // namespace screens::merchants
