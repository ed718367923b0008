#include "shell/lists/CategoryTable.h"

#include "shell/lists/ListStyle.h"

namespace shell {

void openCategoryTap(app::AppContext& ctx, const CategoryTap& tap) {
    ctx.sys.scenes.removeScene(tap.scene, true);
    ctx.sys.scenes.gotoScene(tap.scene, {platform::Effect::SlideLeft, 400, tap.params});
}

std::shared_ptr<platform::TableView> showCategoryTable(app::AppContext& ctx, platform::Group& view,
                                                       double top, CategoryTable table) {
    const std::size_t rows = table.rows;
    platform::TableViewOptions o = listTableOptions(ctx, top);
    o.onRowRender = [&ctx, rows, look = std::move(table.look)](const platform::RowEvent& e) {
        if (e.row.index < rows) drawCategoryRow(ctx, e.row, look(e.row.index));
    };
    o.onRowTouch = [&ctx, rows, tap = std::move(table.tap)](const platform::RowTouchEvent& e) {
        if (e.phase != platform::RowTouchPhase::Release || e.row.index >= rows) return;
        openCategoryTap(ctx, tap(e.row.index));
    };
    auto t = platform::newTableView(ctx.sys, o);
    for (std::size_t i = 0; i < rows; ++i)
        t->insertRow({.rowHeight = kCategoryRowHeight, .rowColor = listRowColor(ctx)});
    view.insert(t);
    return t;
}

}  // namespace shell
