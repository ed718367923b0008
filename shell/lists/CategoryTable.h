#pragma once

// The table of the category and sub-category screens (deals, merchants, products): one category row
// per entry (54 high, the list's row colours) from under the screen's bar to the bottom, each drawn
// with the look its screen works out for it, and opening when released what its screen plans for
// it: the scene is removed first, then opened with a slide to the left in 400 ms.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "app/AppContext.h"
#include "platform/widget/TableView.h"
#include "shell/lists/CategoryRow.h"

namespace shell {

// What a tap on a category row opens: the scene and its parameters.
struct CategoryTap {
    std::string scene;
    platform::Params params;
};

struct CategoryTable {
    std::size_t rows = 0;
    // The look and the tap of row `row` (from 0, below `rows`).
    std::function<CategoryRowLook(std::size_t row)> look;
    std::function<CategoryTap(std::size_t row)> tap;
};

// Removes the tap's scene, then opens it with a slide to the left in 400 ms.
void openCategoryTap(app::AppContext& ctx, const CategoryTap& tap);

// The table from `top` with its rows, inserted into `view`; the table.
std::shared_ptr<platform::TableView> showCategoryTable(app::AppContext& ctx, platform::Group& view,
                                                       double top, CategoryTable table);

}  // namespace shell
