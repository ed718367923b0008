#pragma once

// The category row of the category screens (deal categories, merchant categories and
// sub-categories): 54 high, a 2-point bar along the left edge, the title, the summary of the
// sub-categories under it, a 28 by 28 count badge with rounded corners 60 points from the right
// edge, and one arrow ("graphicsCommon/rowArrow.png", 9 by 13) 20 points from the right edge, or
// two (a double arrow) when the row leads to a sub-category screen.
//
// A highlighted title (the loyalty card and gift-cheque categories) is white on a box of the
// highlight colour, 6 points wider and 4 taller than the text, and its badge takes that colour.

#include <functional>
#include <string>
#include <string_view>

#include "app/AppContext.h"
#include "platform/widget/TableView.h"

namespace shell {

inline constexpr double kCategoryRowHeight = 54;

struct CategoryRowLook {
    std::string title;    // as shown (already cleaned and cut)
    std::string summary;  // "" for none
    std::string count;    // the badge's text
    bool highlighted = false;
    bool centredTitle = false;  // on the row's middle (no summary line under it)
    bool doubleArrow = false;
    platform::Color titleColor{0, 0, 0, 1};  // of a title that is not highlighted
    platform::Color barColor{0, 0, 0, 1};
    platform::Color badgeColor{0, 0, 0, 1};      // of a row that is not highlighted
    platform::Color highlightColor{0, 0, 0, 1};  // the box and badge of a highlighted row
};

// Draws the look into a drawn row.
void drawCategoryRow(app::AppContext& ctx, platform::Row& row, const CategoryRowLook& look);

// Whether a title as shown is one of the highlighted ones: "CARTE DE FIDÉLITÉ", "CHÈQUES CADEAUX".
bool isHighlightedCategory(std::string_view title);

// The number of sub-categories k of a SubCategoryMap: the keys of its `sscatnom` (0 when it has
// none, or is no object).
int subCategoryCount(const platform::Json& sscat);
// The summary of a SubCategoryMap: the names "2" to "k" of its `sscatnom`, each through `clean`,
// joined by " / " ("..." for a name missing or not text), cut by ellips at 34 bytes; "" when k < 2.
std::string categorySummary(const platform::Json& sscat,
                            const std::function<std::string(const std::string&)>& clean = {});

}  // namespace shell
