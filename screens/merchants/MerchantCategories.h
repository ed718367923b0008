#pragma once

// What the merchant category and sub-category screens show and open, worked out before anything is
// drawn: the looks of the banner, category and sub-category rows, where a tap leads, and the texts
// of the empty state. The screens PAGE_Commerces and PAGE_Commerces_SC draw them.

#include <cstddef>
#include <string>

#include "app/AppContext.h"
#include "app/EditionRecords.h"
#include "platform/scene/Scene.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/CategoryTable.h"

namespace screens::merchants {

// The banner row before the categories: 50 high, on the main colour, two centred white lines.
inline constexpr double kBannerRowHeight = 50;
// "Tavelo " + `cityname` (the city alone on an edition that is not Tavelo's own), then
// "c'est " + `nbcommtot` + " commerces": the edition's total in both modes.
std::string bannerText(const app::AppContext& ctx);
void drawBannerRow(app::AppContext& ctx, platform::Row& row);

// A category row: the title in display form cut at 32 bytes, highlighted on the main colour for
// the loyalty card and gift cheques; the summary of its sub-categories from the second (each with
// its case kept); the count; a double arrow unless it has exactly one sub-category.
shell::CategoryRowLook merchantCategoryLook(const app::AppContext& ctx,
                                            const app::MerchantCategory& category);
// Sub-category `i` (from 1): its name cut at 28 bytes and its count.
shell::CategoryRowLook merchantSubCategoryLook(const app::AppContext& ctx,
                                               const app::MerchantCategory& category, int i);

// What a tap opens (a CategoryTable opens it).
// A category at `position` (from 1) of its tree: with exactly one sub-category the list of the whole
// category (`sscatnumber` 0, its name as `sscatnom`), otherwise the sub-category screen
// (`catrowid` = position).
shell::CategoryTap planMerchantCategoryTap(const app::MerchantCategory& category, std::size_t position);
// Sub-category `i` of the category at `position`: its list, with the category's number and the
// name the sub-category screen received, the sub-category's id and its name as stored.
shell::CategoryTap planMerchantSubCategoryTap(const app::MerchantCategory& category, std::size_t position,
                                              const std::string& catname, int i);

// The empty state's texts of the merchant screens, by open-now mode.
shell::EmptyStateTexts merchantEmptyTexts(const app::AppContext& ctx, bool openNow);

// The small bar under a merchant screen's header, in the merchants' colour, its text upper-cased;
// returns its bottom.
double drawMerchantBar(app::AppContext& ctx, platform::Group& view, double top, const char* text);

// The merchants' section colour (`commercescolor`).
std::string merchantColor(const app::AppContext& ctx);

}  // namespace screens::merchants
