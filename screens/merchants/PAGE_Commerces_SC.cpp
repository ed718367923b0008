/*
 * Turns a category named by the scene parameters into a table of its sub-categories: drawContent()
 * finds the category in the tree in use and keeps it, its position and its name in members,
 * because the row callbacks read them later, when a row is drawn or tapped.
 */
#include "screens/merchants/PAGE_Commerces_SC.h"

#include "app/merchants/MerchantTree.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "screens/merchants/MerchantCategories.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/CategoryTable.h"

namespace screens::merchants {

PAGE_Commerces_SC::PAGE_Commerces_SC(app::AppContext& ctx)
    : SubCategoryScreen(ctx, app::scene::PAGE_Commerces) {}

shell::ScreenFrame::HeaderText PAGE_Commerces_SC::headerText(const platform::Params& params) const {
    return {app::MerchantListParams::fromParams(params).catname, std::nullopt, merchantColor(ctx_)};
}

void PAGE_Commerces_SC::drawContent(platform::Group& view, const platform::Params& params) {
    const app::MerchantListParams p = app::MerchantListParams::fromParams(params);
    catname_ = p.catname;
    const double top = drawMerchantBar(ctx_, view, headerBottom(), "choisissez une sous-catégorie");
    const std::vector<app::MerchantCategory> tree = app::categoryTreeInUse(ctx_.session);
    const auto position = app::resolveCategory(tree, p.catnumber, p.catrowid);
    if (position) {
        position_ = *position;
        // Positions count from 1 and the vector from 0: position 3 is tree[2].
        category_ = tree[*position - 1];
    }
    // A category that was not found counts as zero rows, so category_ is not read here while it
    // may be blank or left from an earlier drawing.
    const int k = position ? shell::subCategoryCount(category_.sscat) : 0;
    if (k == 0) {
        shell::showBagEmptyState(ctx_, view, top, merchantEmptyTexts(ctx_, ctx_.session.onlyOpenComm == 1),
                                 merchantColor(ctx_));
        return;
    }
    shell::showCategoryTable(
        ctx_, view, top,
        {.rows = static_cast<std::size_t>(k),
         .look =
             [this](std::size_t row) {
                 // Table rows count from 0, sub-categories from 1: row 0 asks for sub-category 1.
                 return merchantSubCategoryLook(ctx_, category_, static_cast<int>(row) + 1);
             },
         .tap =
             [this](std::size_t row) {
                 return planMerchantSubCategoryTap(category_, position_, catname_, static_cast<int>(row) + 1);
             }});
}

}  // namespace screens::merchants
