#include "shell/lists/HeadedListScreen.h"

#include "shell/frames/HeaderButtons.h"
#include "shell/lists/HeadingRow.h"
#include "shell/lists/ListStyle.h"

namespace shell {

HeadedListScreen::HeadedListScreen(app::AppContext& ctx, FrameOptions frame, const char* rowKey)
    : ScreenFrame(ctx, std::move(frame)), spinners_(ctx), rowKey_(rowKey) {}

void HeadedListScreen::insertBackArrow(platform::Group& view,
                                       const char* (*back)(const std::string& viacat)) {
    if (auto menu = ctx_.globals.btn_menu.lock()) {
        view.insert(makeBackArrow(ctx_, menu->x, [this, back] {
            ctx_.sys.scenes.gotoScene(back(ctx_.session.viacat), {platform::Effect::SlideRight, 400});
        }));
    }
}

void HeadedListScreen::clearList() {
    if (table_) table_->removeSelf();
    table_.reset();
    if (empty_) empty_->removeSelf();
    empty_.reset();
    count_ = 0;
    spinners_.stop();
    if (ctx_.sys.scenes.currentSceneName() == name()) spinners_.allow();
}

void HeadedListScreen::showEmpty(platform::Group& view, double top, const EmptyStateTexts& texts,
                                 const std::string& colorName) {
    empty_ = showBagEmptyState(ctx_, view, top, texts, colorName);
}

void HeadedListScreen::insertTable(platform::Group& view, double top, std::size_t count,
                                   const std::vector<std::pair<std::size_t, std::string_view>>& headings,
                                   double rowHeight, const std::string& colorName) {
    count_ = count;
    platform::TableViewOptions o = listTableOptions(ctx_, top);
    o.onRowRender = [this](const platform::RowEvent& e) {
        if (drawHeadingRow(e.row)) return;
        const std::size_t index = e.row.params.value(rowKey_, std::size_t{0});
        if (index < count_) drawRow(e.row, index);
    };
    o.onRowTouch = [this](const platform::RowTouchEvent& e) {
        // A tap reports its release first: the release is the tap.
        if (e.phase != platform::RowTouchPhase::Release || e.row.isCategory) return;
        const std::size_t index = e.row.params.value(rowKey_, std::size_t{0});
        if (index < count_) tapRow(index);
    };
    table_ = platform::newTableView(ctx_.sys, o);
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        while (next < headings.size() && headings[next].first == i)
            table_->insertRow(headingRow(ctx_, std::string(headings[next++].second), colorName));
        table_->insertRow({.rowHeight = rowHeight, .rowColor = listRowColor(ctx_), .params = {{rowKey_, i}}});
    }
    view.insert(table_);
}

void HeadedListScreen::reshowRows() {
    spinners_.allow();
    if (table_) table_->reloadData();
}

void HeadedListScreen::willHide() {
    spinners_.stop();
}

}  // namespace shell
