/*
 * Shows car parks in one table that is made once and refilled afterwards. show() copies the
 * entries and inserts rows carrying only an index; drawing and taps look the entry up by that
 * index when they happen. Figures are not part of the entries: drawRow() looks them up at each
 * rendering, so redraw() is enough to bring new ones on screen.
 */
#include "screens/merchants/ParkingList.h"

#include "app/merchants/ParkingPlaces.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "shell/lists/HeadingRow.h"
#include "shell/lists/ListStyle.h"

namespace screens::merchants {

namespace {

using platform::Color;

constexpr double kTextX = 12;
constexpr double kBadgeSize = 34;
constexpr double kBadgeGap = 10;  // from the content's right edge
constexpr const char* kBarColour = "ZELKlightblue";

}  // namespace

void ParkingList::show(platform::Group& parent, double top, const std::vector<ParkingEntry>& entries,
                       const std::vector<shell::BandHeading>& headings, TapFn onTap) {
    // A copy, because rows are drawn and tapped long after this call, when the caller's list may
    // have been reordered.
    entries_ = entries;
    onTap_ = std::move(onTap);
    std::optional<double> scrolled;
    if (table_) {
        // Read before the rows are deleted, as the position belongs to the old content.
        scrolled = table_->getContentPosition().y;
        table_->deleteAllRows();
    } else {
        platform::TableViewOptions o = shell::listTableOptions(ctx_, top);
        // Set once for the table's whole life; the callbacks read entries_ and onTap_ through this
        // object, so later calls of show() need not set them again.
        o.onRowRender = [this](const platform::RowEvent& e) { drawRow(e.row); };
        o.onRowTouch = [this](const platform::RowTouchEvent& e) {
            // Only lifting the finger counts, so that a press alone opens nothing.
            if (e.phase != platform::RowTouchPhase::Release) return;
            const std::size_t index = e.row.params.value("entry", std::size_t{0});
            if (index < entries_.size() && onTap_) onTap_(entries_[index]);
        };
        table_ = platform::newTableView(ctx_.sys, o);
        // setVisible() may have been called before there was a table; its choice takes effect
        // here.
        table_->isVisible = visible_;
        parent.insert(table_);
    }
    const Color headingFill = shell::settingsColor(ctx_.config.menuCategoryDefaultColor);
    std::size_t next = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Merges two sequences that both run upwards: headings at 0 and 3 with five entries give
        // heading, 0, 1, 2, heading, 3, 4. The loop allows several headings at one position.
        while (next < headings.size() && headings[next].position == i)
            table_->insertRow(shell::headingRow(headings[next++].text, headingFill));
        platform::RowOptions row;
        row.rowHeight = kRowHeight;
        row.rowColor = shell::listRowColor(ctx_);
        // The entry's own index, not the table's row number, which heading rows shift: in that
        // example entry 3 is the sixth row.
        row.params = {{"entry", i}};
        table_->insertRow(row);
    }
    // A time of 0 puts the list back without a visible movement, so a periodic refresh does not
    // disturb reading.
    if (scrolled) table_->scrollToY({.y = *scrolled, .time = 0});
}

void ParkingList::redraw() {
    if (table_) table_->reloadData();
}

void ParkingList::setVisible(bool visible) {
    visible_ = visible;
    if (table_) table_->isVisible = visible;
}

// Lets go of the table without removing it from its group; the next show() makes a new one in the
// group it is given, visible again by default.
void ParkingList::clear() {
    table_.reset();
    entries_.clear();
    visible_ = true;
}

void ParkingList::drawRow(platform::Row& row) {
    // Headings share the table's render callback; they are drawn by this call and need nothing
    // below.
    if (shell::drawHeadingRow(row)) return;
    const std::size_t index = row.params.value("entry", std::size_t{0});
    if (index >= entries_.size()) return;
    const ParkingEntry& entry = entries_[index];
    const Color bar = shell::paletteColor(ctx_, kBarColour);
    // For a width of 320 the badge starts at 276, which leaves the texts 256 wide: from 12 up to 8
    // short of the badge.
    const double badgeLeft = ctx_.globals.W - kBadgeGap - kBadgeSize;
    const double textWidth = badgeLeft - kTextX - 8;

    row.insert(shell::rowSideBar(row, bar, kRowHeight));
    auto title = shell::rowTitle(ctx_, entry.name, shell::paletteColor(ctx_, ctx_.config.rowTitleFontColor),
                                 textWidth);
    title->anchorY = 0;
    title->x = kTextX;
    title->y = 8;
    row.insert(title);
    auto address = shell::rowAddress(ctx_, entry.address, textWidth);
    address->x = kTextX;
    // Placed from the title's measured height, so the two lines do not overlap whatever height the
    // title takes.
    address->y = title->y + title->height() + 3;
    row.insert(address);

    auto badge = std::make_shared<platform::RoundedRect>(kBadgeSize, kBadgeSize, 6);
    // The badge is positioned by its centre, hence the half size: 276 + 17 = 293 in the same
    // example. The figure takes the same point.
    badge->x = badgeLeft + kBadgeSize / 2;
    badge->y = row.contentHeight() / 2;
    badge->setFillColor(bar);
    badge->name = "placesBadge";
    row.insert(badge);
    // A car park whose figure has not come yet shows the placeholder text.
    auto it = figures_.find(entry.asnumber);
    auto figure = std::make_shared<platform::Text>(
        platform::TextOptions{.text = it == figures_.end() ? std::string(app::kNoParkingFigure) : it->second,
                              .font = platform::kSystemFontBold,
                              .fontSize = 12});
    figure->x = badge->x;
    figure->y = badge->y;
    figure->setFillColor({1, 1, 1, 1});
    figure->name = "placesFigure";
    row.insert(figure);
}

}  // namespace screens::merchants
