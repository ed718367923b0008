#include "screens/merchants/PAGE_Commerces_SC.h"

#include "app/merchants/MerchantTree.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "screens/merchants/MerchantCategories.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/CategoryRow.h"
#include "shell/lists/ListStyle.h"

namespace screens::merchants {

namespace {

shell::FrameOptions subCategoryFrame() {
    shell::FrameOptions f = shell::FrameOptions::menuScreen();
    f.back = shell::BackArrow{app::scene::PAGE_Commerces, 400};
    f.returnTo = app::scene::PAGE_Commerces;
    return f;
}

}  // namespace

PAGE_Commerces_SC::PAGE_Commerces_SC(app::AppContext& ctx) : ScreenFrame(ctx, subCategoryFrame()) {}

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
        category_ = tree[*position - 1];
    }
    const int k = position ? shell::subCategoryCount(category_.sscat) : 0;
    if (k == 0) {
        shell::showBagEmptyState(ctx_, view, top, merchantEmptyTexts(ctx_, ctx_.session.onlyOpenComm == 1),
                                 merchantColor(ctx_));
        return;
    }
    platform::TableViewOptions o = shell::listTableOptions(ctx_, top);
    o.onRowRender = [this](const platform::RowEvent& e) {
        shell::drawCategoryRow(ctx_, e.row,
                               merchantSubCategoryLook(ctx_, category_, static_cast<int>(e.row.index) + 1));
    };
    o.onRowTouch = [this](const platform::RowTouchEvent& e) {
        if (e.phase != platform::RowTouchPhase::Release) return;
        const MerchantCategoryTap tap =
            planMerchantSubCategoryTap(category_, position_, catname_, static_cast<int>(e.row.index) + 1);
        ctx_.sys.scenes.removeScene(tap.scene, true);
        ctx_.sys.scenes.gotoScene(tap.scene, {platform::Effect::SlideLeft, 400, tap.params});
    };
    auto table = platform::newTableView(ctx_.sys, o);
    for (int i = 0; i < k; ++i)
        table->insertRow({.rowHeight = shell::kCategoryRowHeight, .rowColor = shell::listRowColor(ctx_)});
    view.insert(table);
}

void PAGE_Commerces_SC::didShow(const platform::Params&) {
    ctx_.session.viacat = std::string(1, '0');
}

}  // namespace screens::merchants
