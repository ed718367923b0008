#include "screens/deals/PAGE_BonsPlans_SC.h"

#include "app/scene/DealParams.h"
#include "app/scene/SceneNames.h"
#include "screens/deals/DealCategories.h"
#include "screens/deals/PAGE_BonsPlans_C.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/CategoryRow.h"
#include "shell/lists/ListStyle.h"

namespace screens::deals {

namespace {

shell::FrameOptions subCategoryFrame() {
    shell::FrameOptions f = shell::FrameOptions::menuScreen();
    f.back = shell::BackArrow{app::scene::PAGE_BonsPlans_C, 400};
    f.returnTo = app::scene::PAGE_BonsPlans_C;
    return f;
}

}  // namespace

PAGE_BonsPlans_SC::PAGE_BonsPlans_SC(app::AppContext& ctx) : ScreenFrame(ctx, subCategoryFrame()) {}

shell::ScreenFrame::HeaderText PAGE_BonsPlans_SC::headerText(const platform::Params& params) const {
    return {app::DealCategoryParams::fromParams(params).catname, std::nullopt, ctx_.config.maincolor};
}

void PAGE_BonsPlans_SC::drawContent(platform::Group& view, const platform::Params& params) {
    const app::DealCategoryParams p = app::DealCategoryParams::fromParams(params);
    const double top = drawCategoryBar(ctx_, view, headerBottom(), "choisissez une sous-catégorie");
    const platform::Params& tree = ctx_.session.catBp;
    // The category at its position in the tree the category screen left; none outside it.
    const std::size_t position = static_cast<std::size_t>(p.catrowid - 1);
    const bool found = p.catrowid >= 1 && tree.is_array() && position < tree.size();
    const platform::Json category = found ? tree[position] : platform::Json::object();
    const int k = found ? shell::subCategoryCount(category.value("sscat", platform::Json::object())) : 0;
    if (k == 0) {
        shell::showBagEmptyState(ctx_, view, top, shell::dealEmptyTexts(ctx_),
                                 ctx_.config.sectionColor("bonsplans"));
        return;
    }
    platform::TableViewOptions o = shell::listTableOptions(ctx_, top);
    o.onRowRender = [this, category](const platform::RowEvent& e) {
        shell::drawCategoryRow(ctx_, e.row,
                               subCategoryLook(ctx_, category, static_cast<int>(e.row.index) + 1));
    };
    o.onRowTouch = [this, category, catrowid = p.catrowid](const platform::RowTouchEvent& e) {
        if (e.phase != platform::RowTouchPhase::Release) return;
        const CategoryTap tap =
            planSubCategoryTap(ctx_.session, category, catrowid, static_cast<int>(e.row.index) + 1);
        ctx_.sys.scenes.removeScene(tap.scene, true);
        ctx_.sys.scenes.gotoScene(tap.scene, {platform::Effect::SlideLeft, 400, tap.params});
    };
    auto table = platform::newTableView(ctx_.sys, o);
    for (int i = 0; i < k; ++i)
        table->insertRow({.rowHeight = shell::kCategoryRowHeight, .rowColor = shell::listRowColor(ctx_)});
    view.insert(table);
}

void PAGE_BonsPlans_SC::didShow(const platform::Params&) {
    ctx_.session.viacat = std::string(1, '0');
}

}  // namespace screens::deals
