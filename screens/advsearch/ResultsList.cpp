/*
 * Turns the hits of a stored answer into entries and shows them as table rows. resultEntries()
 * makes the entries, show() keeps them and gives each merchant row its index, and the render and
 * touch callbacks use that index to find the merchant again. The rows therefore hold no merchant
 * data, and entries_ must stay unchanged for as long as its table is in use.
 */
#include "screens/advsearch/ResultsList.h"

#include "shell/lists/HeadingRow.h"
#include "shell/lists/ListStyle.h"

namespace screens::advsearch {

std::vector<ResultEntry> resultEntries(const std::vector<app::AdvancedSearchHit>& hits) {
    std::vector<ResultEntry> entries;
    entries.reserve(hits.size());
    for (const auto& hit : hits) {
        // The variant's type carries the difference from here on: a string is a heading, a
        // MerchantRowEntry a merchant.
        if (hit.heading) {
            entries.emplace_back(hit.headingText);
        } else {
            entries.emplace_back(shell::merchantRowEntry(hit.merchant, kResultNameBytes));
        }
    }
    return entries;
}

void ResultsList::show(platform::Group& parent, double top, std::vector<ResultEntry> entries, TapFn onTap) {
    if (table_) table_->removeSelf();
    // Filled before any row is inserted, since drawing a row looks its entry up here.
    entries_ = std::move(entries);
    onTap_ = std::move(onTap);
    platform::TableViewOptions o = shell::listTableOptions(ctx_, top);
    o.onRowRender = [this](const platform::RowEvent& e) { drawRow(e.row); };
    o.onRowTouch = [this](const platform::RowTouchEvent& e) {
        // Headings stop here: without the test, a row that has no "entry" would read as entry 0.
        if (e.phase != platform::RowTouchPhase::Release || e.row.isCategory) return;
        const std::size_t index = e.row.params.value("entry", std::size_t{0});
        if (index >= entries_.size()) return;
        if (const auto* merchant = std::get_if<shell::MerchantRowEntry>(&entries_[index]); merchant && onTap_)
            onTap_(*merchant);
    };
    table_ = platform::newTableView(ctx_.sys, o);
    table_->name = "advancedSearchResults";
    const platform::Color headingFill = shell::settingsColor(ctx_.config.menuCategoryDefaultColor);
    const platform::RowColor rowColor = shell::listRowColor(ctx_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (const auto* heading = std::get_if<std::string>(&entries_[i])) {
            table_->insertRow(shell::headingRow(*heading, headingFill));
            continue;
        }
        platform::RowOptions row;
        row.rowHeight = shell::kMerchantRowHeight;
        row.rowColor = rowColor;
        // The index counts headings too: for a heading followed by two merchants, the merchants
        // carry 1 and 2, not 0 and 1.
        row.params = {{"entry", i}};
        table_->insertRow(row);
    }
    parent.insert(table_);
}

void ResultsList::redraw() {
    // Has no effect before the first show(), when there is no table yet.
    if (table_) table_->reloadData();
}

void ResultsList::drawRow(platform::Row& row) {
    // Heading rows are drawn and done with here, so the index below is read for merchant rows
    // only.
    if (shell::drawHeadingRow(row)) return;
    const std::size_t index = row.params.value("entry", std::size_t{0});
    if (index >= entries_.size()) return;
    const auto* merchant = std::get_if<shell::MerchantRowEntry>(&entries_[index]);
    if (!merchant) return;
    shell::drawMerchantRow(ctx_, row, *merchant,
                           {.title = shell::paletteColor(ctx_, ctx_.config.rowTitleFontColor),
                            .bar = shell::paletteColor(ctx_, "ZELKyellow")},
                           spinners_);
}

}  // namespace screens::advsearch
