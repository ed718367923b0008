#pragma once

// The table of the advanced search's results: one row per entry, in the order given. A heading is
// a category row in the list-header colour `menuCategoryDefaultColor` that does nothing when
// tapped; a merchant is a merchant row of the list kit (shell/lists/MerchantRow.h), its name in the
// list title's colour and its bar in `ZELKyellow`.

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/AppContext.h"
#include "app/merchants/AdvancedSearch.h"
#include "platform/widget/TableView.h"
#include "shell/lists/MerchantRow.h"
#include "shell/lists/RowSpinners.h"

namespace screens::advsearch {

// A row of the list: a heading's text, or a merchant.
using ResultEntry = std::variant<std::string, shell::MerchantRowEntry>;

// A merchant's name is cut at this many bytes.
inline constexpr int kResultNameBytes = 20;

// The entries of a stored answer, in its order.
std::vector<ResultEntry> resultEntries(const std::vector<app::AdvancedSearchHit>& hits);

class ResultsList {
  public:
    using TapFn = std::function<void(const shell::MerchantRowEntry& merchant)>;

    // The spinners are the screen's: drawn only while it is shown.
    ResultsList(app::AppContext& ctx, shell::RowSpinners& spinners) : ctx_(ctx), spinners_(spinners) {}

    // Replaces the table (if any) by one of these entries in `parent`, from `top` to the bottom.
    void show(platform::Group& parent, double top, std::vector<ResultEntry> entries, TapFn onTap);
    // The rows drawn again (the spinners come back after a show).
    void redraw();

    const std::shared_ptr<platform::TableView>& table() const { return table_; }

  private:
    void drawRow(platform::Row& row);

    app::AppContext& ctx_;
    shell::RowSpinners& spinners_;
    std::vector<ResultEntry> entries_;
    TapFn onTap_;
    std::shared_ptr<platform::TableView> table_;
};

}  // namespace screens::advsearch
