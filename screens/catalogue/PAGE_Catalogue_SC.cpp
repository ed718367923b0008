#include "screens/catalogue/PAGE_Catalogue_SC.h"

#include "app/scene/CatalogueParams.h"
#include "app/scene/SceneNames.h"
#include "screens/catalogue/PAGE_Catalogue_C.h"
#include "screens/catalogue/ProductCategories.h"
#include "shell/lists/CategoryRow.h"
#include "shell/lists/CategoryTree.h"
#include "shell/lists/ListStyle.h"

namespace screens::catalogue {

namespace {

shell::FrameOptions subCategoryFrame() {
    shell::FrameOptions f = shell::FrameOptions::menuScreen();
    f.back = shell::BackArrow{app::scene::PAGE_Catalogue_C, 400};
    f.returnTo = app::scene::PAGE_Catalogue_C;
    return f;
}

// The first entry a sub-category row shows: entry "1" is the whole category.
constexpr int kFirstEntry = 2;

}  // namespace

PAGE_Catalogue_SC::PAGE_Catalogue_SC(app::AppContext& ctx) : ScreenFrame(ctx, subCategoryFrame()) {}

shell::ScreenFrame::HeaderText PAGE_Catalogue_SC::headerText(const platform::Params& params) const {
    return {app::ProductCategoryParams::fromParams(params).catname, std::nullopt, catalogueColor(ctx_)};
}

void PAGE_Catalogue_SC::drawContent(platform::Group& view, const platform::Params& params) {
    const app::ProductCategoryParams p = app::ProductCategoryParams::fromParams(params);
    const double top = drawCatalogueBar(ctx_, view, headerBottom(), "choisissez une sous-catégorie");
    const auto category = findProductCategory(ctx_.session.catProd, p.catrowid, p.catnumber);
    if (!category) return;
    const int k = shell::subCategoryCount(shell::subCategoryMap(*category));
    if (k < kFirstEntry) return;

    platform::TableViewOptions o = shell::listTableOptions(ctx_, top);
    o.onRowRender = [this, category = *category](const platform::RowEvent& e) {
        shell::drawCategoryRow(ctx_, e.row,
                               subCategoryLook(ctx_, category, static_cast<int>(e.row.index) + kFirstEntry));
    };
    o.onRowTouch = [this, category = *category, catname = p.catname](const platform::RowTouchEvent& e) {
        if (e.phase != platform::RowTouchPhase::Release) return;
        const CategoryTap tap =
            planSubCategoryTap(category, catname, static_cast<int>(e.row.index) + kFirstEntry);
        ctx_.sys.scenes.removeScene(tap.scene, true);
        ctx_.sys.scenes.gotoScene(tap.scene, {platform::Effect::SlideLeft, 400, tap.params});
    };
    auto table = platform::newTableView(ctx_.sys, o);
    for (int i = kFirstEntry; i <= k; ++i)
        table->insertRow({.rowHeight = shell::kCategoryRowHeight, .rowColor = shell::listRowColor(ctx_)});
    view.insert(table);
}

void PAGE_Catalogue_SC::didShow(const platform::Params&) {
    ctx_.session.viacat = std::string(1, '0');
}

}  // namespace screens::catalogue
