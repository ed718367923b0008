#pragma once

// The sticky heading row of a list: a category row of the table (it sticks to the top while the
// rows of its section scroll under it), 20 high, on the dark shade of the list's section colour,
// its text in the system font 10, white, left-aligned at x 5. A heading does nothing when tapped
// (the table reports no touches on it).

#include <string>

#include "app/AppContext.h"
#include "platform/widget/TableView.h"

namespace shell {

inline constexpr double kHeadingRowHeight = 20;

// The row to insert; its text travels in the row's parameters ("heading").
platform::RowOptions headingRow(const app::AppContext& ctx, const std::string& text,
                                const std::string& colorName);
// The same on a colour of its own (the loyalty card's lists take the side menu's category colour).
platform::RowOptions headingRow(const std::string& text, platform::Color color);
// Whether a drawn row is a heading, and draws its text (a list's onRowRender calls it first).
bool drawHeadingRow(platform::Row& row);

}  // namespace shell
