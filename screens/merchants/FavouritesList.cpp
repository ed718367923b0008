#include "screens/merchants/FavouritesList.h"

#include "shell/lists/ListStyle.h"
#include "shell/lists/MerchantRow.h"

namespace screens::merchants {

void FavouritesList::show(platform::Group& parent, double top, std::vector<FavouriteEntry> entries,
                          TapFn onTap) {
    if (table_) table_->removeSelf();
    entries_ = std::move(entries);
    onTap_ = std::move(onTap);
    platform::TableViewOptions o = shell::listTableOptions(ctx_, top);
    o.onRowRender = [this](const platform::RowEvent& e) { drawRow(e.row); };
    o.onRowTouch = [this](const platform::RowTouchEvent& e) {
        if (e.phase != platform::RowTouchPhase::Release) return;
        const std::size_t index = e.row.params.value("entry", std::size_t{0});
        if (index < entries_.size() && onTap_) onTap_(entries_[index]);
    };
    table_ = platform::newTableView(ctx_.sys, o);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        platform::RowOptions row;
        row.rowHeight = kRowHeight;
        row.rowColor = shell::listRowColor(ctx_);
        row.params = {{"entry", i}};
        table_->insertRow(row);
    }
    parent.insert(table_);
}

void FavouritesList::redraw() {
    if (table_) table_->reloadData();
}

void FavouritesList::drawRow(platform::Row& row) {
    const std::size_t index = row.params.value("entry", std::size_t{0});
    if (index >= entries_.size()) return;
    const platform::Color main = shell::paletteColor(ctx_, ctx_.config.maincolor);
    shell::drawMerchantRow(ctx_, row, entries_[index], {.title = main, .bar = main}, spinners_);
}

}  // namespace screens::merchants
