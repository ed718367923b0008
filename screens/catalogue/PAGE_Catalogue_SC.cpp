/*
 * Shows the sub-categories of one category, looked up in the session's tree with the keys from the
 * scene's parameters. The look and the tap of a row both turn its index into an entry number by
 * adding kFirstEntry, so the row count and these two must keep the same offset.
 */
#include "screens/catalogue/PAGE_Catalogue_SC.h"

#include "app/scene/CatalogueParams.h"
#include "app/scene/SceneNames.h"
#include "screens/catalogue/PAGE_Catalogue_C.h"
#include "screens/catalogue/ProductCategories.h"
#include "shell/lists/CategoryTable.h"
#include "shell/lists/CategoryTree.h"

namespace screens::catalogue {

namespace {

// The first entry a sub-category row shows: entry "1" is the whole category.
constexpr int kFirstEntry = 2;

}  // namespace

PAGE_Catalogue_SC::PAGE_Catalogue_SC(app::AppContext& ctx)
    : SubCategoryScreen(ctx, app::scene::PAGE_Catalogue_C) {}

shell::ScreenFrame::HeaderText PAGE_Catalogue_SC::headerText(const platform::Params& params) const {
    return {app::ProductCategoryParams::fromParams(params).catname, std::nullopt, catalogueColor(ctx_)};
}

void PAGE_Catalogue_SC::drawContent(platform::Group& view, const platform::Params& params) {
    const app::ProductCategoryParams p = app::ProductCategoryParams::fromParams(params);
    const double top = drawCatalogueBar(ctx_, view, headerBottom(), "choisissez une sous-catégorie");
    const auto category = findProductCategory(ctx_.session.catProd, p.catrowid, p.catnumber);
    if (!category) return;
    const int k = shell::subCategoryCount(shell::subCategoryMap(*category));
    // With k at 1 there is only the whole category and nothing to list. The test also keeps the
    // row count below from going negative before its cast to an unsigned type.
    if (k < kFirstEntry) return;

    // With k = 4 there are 3 rows: row 0 is entry 2 and row 2 is entry 4. Both lambdas hold their
    // own copy of the category, so they do not depend on `catProd`, which the category screen can
    // replace.
    shell::showCategoryTable(
        ctx_, view, top,
        {.rows = static_cast<std::size_t>(k - kFirstEntry + 1),
         .look =
             [this, category = *category](std::size_t row) {
                 return subCategoryLook(ctx_, category, static_cast<int>(row) + kFirstEntry);
             },
         .tap =
             [category = *category, catname = p.catname](std::size_t row) {
                 return planSubCategoryTap(category, catname, static_cast<int>(row) + kFirstEntry);
             }});
}

}  // namespace screens::catalogue
