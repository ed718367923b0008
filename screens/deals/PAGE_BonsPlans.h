#pragma once

// The deal list: the deals of one deal slot from its cache, optionally of one category and
// sub-category, by distance band from the user and newest start first within a band, under sticky
// band headings. Read deals are dimmed; the header marks them all read; a signed-in account gets a
// switch that keeps the deals of its themes. The list is built once `json_bp.php` has answered or
// failed (its reply is not read; 5 s at most), and shown again as it was left when the user comes
// back from a detail.

#include <optional>
#include <string>

#include "app/AppContext.h"
#include "screens/deals/DealListBuild.h"
#include "shell/lists/HeadedListScreen.h"

namespace screens::deals {

class PAGE_BonsPlans : public shell::HeadedListScreen {
  public:
    explicit PAGE_BonsPlans(app::AppContext& ctx);

    static constexpr double kRowHeight = 80;
    // How long the list waits for `json_bp.php` before it builds from the cache anyway.
    static constexpr double kRequestTimeout = 5000;

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void drawRow(platform::Row& row, std::size_t index) override;
    void tapRow(std::size_t index) override;

    void buildList();
    std::optional<int> markAllRead();

    DealFilter filter_;
    std::string suffix_;
    std::string file_;  // the slot's file in the documents directory; "" for no slot
    DealList list_;
};

}  // namespace screens::deals
