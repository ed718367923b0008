/*
 * Lists the sub-categories of one category, found by its position in the session's catBp, so the
 * category screen must have filled that tree first. drawContent copies the category out of the
 * tree, counts its sub-categories and shows either the empty state or a table whose rows and taps
 * work on that copy.
 */
#include "screens/deals/PAGE_BonsPlans_SC.h"

#include "app/scene/DealParams.h"
#include "app/scene/SceneNames.h"
#include "screens/deals/DealCategories.h"
#include "screens/deals/PAGE_BonsPlans_C.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/CategoryTable.h"

namespace screens::deals {

PAGE_BonsPlans_SC::PAGE_BonsPlans_SC(app::AppContext& ctx)
    : SubCategoryScreen(ctx, app::scene::PAGE_BonsPlans_C) {}

shell::ScreenFrame::HeaderText PAGE_BonsPlans_SC::headerText(const platform::Params& params) const {
    return {app::DealCategoryParams::fromParams(params).catname, std::nullopt, ctx_.config.maincolor};
}

void PAGE_BonsPlans_SC::drawContent(platform::Group& view, const platform::Params& params) {
    const app::DealCategoryParams p = app::DealCategoryParams::fromParams(params);
    const double top = drawCategoryBar(ctx_, view, headerBottom(), "choisissez une sous-catégorie");
    const platform::Params& tree = ctx_.session.catBp;
    // The category at its position in the tree the category screen left; none outside it.
    const std::size_t position = static_cast<std::size_t>(p.catrowid - 1);
    // Row numbers count from 1: catrowid 3 reads tree[2]. A catrowid of 0 would wrap to a huge
    // position, but the test for at least 1 rejects it before the tree is read.
    const bool found = p.catrowid >= 1 && tree.is_array() && position < tree.size();
    const platform::Json category = found ? tree[position] : platform::Json::object();
    const int k = found ? shell::subCategoryCount(category.value("sscat", platform::Json::object())) : 0;
    if (k == 0) {
        shell::showBagEmptyState(ctx_, view, top, shell::dealEmptyTexts(ctx_),
                                 ctx_.config.sectionColor("bonsplans"));
        return;
    }
    // Table rows count from 0 and sub-categories from 1, hence the + 1 in both callbacks: row 0 is
    // sub-category 1. They hold the category by value because a later request can replace catBp.
    shell::showCategoryTable(
        ctx_, view, top,
        {.rows = static_cast<std::size_t>(k),
         .look = [this, category](
                     std::size_t row) { return subCategoryLook(ctx_, category, static_cast<int>(row) + 1); },
         .tap =
             [this, category, catrowid = p.catrowid](std::size_t row) {
                 return planSubCategoryTap(ctx_.session, category, catrowid, static_cast<int>(row) + 1);
             }});
}

}  // namespace screens::deals
