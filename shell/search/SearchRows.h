#pragma once

// The row drawer of the menu search's results list: merchant, product and deal hits, header rows
// and the no-result row, with their thumbnails from the image cache or from the network.

#include <string>

#include "app/AppContext.h"
#include "platform/widget/TableView.h"
#include "shell/search/MenuSearch.h"

namespace shell {

// Draws row `row.index` of a results list showing `results` (the no-result row when it has no hit).
// A merchant's thumbnail is downloaded only when its row is still drawn 2000 ms later; product and
// deal thumbnails at once. Timers and downloads touch the row only while it is still drawn.
void drawSearchRow(app::AppContext& ctx, platform::Row& row, const SearchResults& results);

// The opening line of a merchant row: the glyph's name, the state text and their colours (an
// unknown state shows "-" in the dark shade of the merchants' palette colour).
struct OpeningLine {
    std::string glyph;
    std::string text;
    platform::Color glyphColor, textColor;
};
OpeningLine openingLine(const app::ColorsRGB& palette, const CommerceOpenState& state,
                        const std::string& merchantsColor);

}  // namespace shell
