/*
 * Keeps a record of every row but builds display objects just for rows in or near the view. slots_
 * holds the options and precomputed tops, while headings_, drawnIdx_ and pinned_ are indices into
 * it, so a deletion has to renumber them through relayoutFrom. Inserting, deleting and scrolling
 * lead to updateRows, which removes distant rows, renders missing ones and places the pinned
 * heading. Render callbacks may change the table in the middle of a pass, so generation_ tells the
 * pass to stop and start again. Touches run through their own state, rowTouch_, from onTouchBegan
 * to a release, cancel or swipe.
 */
#include "platform/widget/TableView.h"

#include <algorithm>
#include <cmath>

#include "platform/widget/Place.h"

namespace platform {

Row::Row(TableView* table, double w, double h) : table_(table) {
    width_ = w;
    height_ = h;
    background_ = std::make_shared<Rect>(w, h);
    // Moves the rectangle's anchor to its top-left corner, so that it covers the row from the
    // row's own origin.
    background_->anchorX = background_->anchorY = 0;
    insert(background_);
}

void Row::setPressed(bool pressed) {
    background_->fill = pressed ? rowColor.over : rowColor.normal;
}

// The base is initialised before options_, so Setup still reads an intact o. The body has to read
// options_ instead, because o has been moved from by then.
TableView::TableView(Platform& platform, TableViewOptions o)
    : Scroller(platform, Setup{o.width, o.height, false, true, o.backgroundColor, o.hideScrollBar,
                               o.topPadding, o.bottomPadding, kScrollSlop}),
      options_(std::move(o)) {
    friction = options_.friction;
    isBounceEnabled = options_.isBounceEnabled;
    listener = options_.listener;
    widget_detail::placeCentred(*this, options_.left, options_.top, options_.x, options_.y, options_.width,
                                options_.height);
}

std::shared_ptr<TableView> newTableView(Platform& platform, TableViewOptions options) {
    return std::make_shared<TableView>(platform, std::move(options));
}

// ---- rows

double TableView::totalHeight() const {
    // Each top already sums the heights before it, so the last slot alone gives the total,
    // paddings excluded.
    return slots_.empty() ? 0 : slots_.back().top + slots_.back().options.rowHeight;
}

Point TableView::contentSize() const {
    return {width(), totalHeight()};
}

double TableView::rowTop(size_t index) const {
    // An index past the end gives the bottom edge of the last row.
    if (index >= slots_.size()) return topPadding() + totalHeight();
    return topPadding() + slots_[index].top;
}

Row* TableView::getRowAtIndex(size_t index) const {
    return index < slots_.size() ? slots_[index].drawn.get() : nullptr;
}

size_t TableView::drawnRowCount() const {
    return drawnIdx_.size();
}

void TableView::insertRow(RowOptions row) {
    // A negative height would make the tops run backwards, and the binary searches in rowAt and
    // pinnedHeading need them ascending.
    row.rowHeight = std::max(0.0, row.rowHeight);
    const size_t index = slots_.size();
    const double top = totalHeight();
    // The new index is the highest so far, so appending keeps headings_ ascending.
    if (row.isCategory) headings_.push_back(index);
    slots_.push_back(Slot{std::move(row), top, nullptr});
    ++generation_;
    invalidateContentSize();
    updateRows();
}

void TableView::deleteRow(size_t index) {
    deleteRows({index});
}

void TableView::deleteRows(std::vector<size_t> indices) {
    // Works from the highest index down, so erasing one row leaves the indices still to be erased
    // valid. Sorting also brings duplicates together for unique.
    std::sort(indices.begin(), indices.end(), std::greater<>());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    std::erase_if(indices, [this](size_t i) { return i >= slots_.size(); });
    if (indices.empty()) return;
    ++generation_;
    for (size_t i : indices) {
        // The touch is dropped while its row is still drawn, so that the row can be set back to
        // its unpressed colour.
        if (rowTouch_.row && rowTouch_.index == i) dropRowTouch();
        if (slots_[i].drawn) unrender(i);
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Later rows move up: renumber the pending touch; relayoutFrom renumbers the drawn rows.
    const size_t from = indices.back();
    // The touched row moves up by the number of deleted rows before it: with rows 1 and 3 deleted,
    // a touch on row 5 continues on row 3.
    if (rowTouch_.row && rowTouch_.index > from) {
        const size_t t = rowTouch_.index;
        rowTouch_.index -= static_cast<size_t>(
            std::count_if(indices.begin(), indices.end(), [t](size_t i) { return i < t; }));
    }
    relayoutFrom(from);
    // A shorter list can leave the current position outside the scroll range.
    if (!rangeY().contains(getContentPosition().y)) jumpTo(getContentPosition());
    updateRows();
}

void TableView::deleteAllRows() {
    dropRowTouch();
    ++generation_;
    while (!drawnIdx_.empty()) unrender(drawnIdx_.back());
    slots_.clear();
    headings_.clear();
    pinned_.reset();
    invalidateContentSize();
    jumpTo({0, 0});
}

void TableView::reloadData() {
    // Also makes a drawing pass already under way start again, when this is called from
    // onRowRender. The row touch is kept, and touchedRow later finds the replacement row.
    ++generation_;
    while (!drawnIdx_.empty()) unrender(drawnIdx_.back());
    pinned_.reset();
    updateRows();
}

void TableView::relayoutFrom(size_t index) {
    headings_.clear();
    drawnIdx_.clear();
    double top = 0;
    // Runs over all slots, even those before index whose tops stay as they are, because both index
    // lists are rebuilt from nothing.
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (i >= index) s.top = top;
        if (s.drawn) {
            s.drawn->index = i;
            s.drawn->y = s.top;  // a pinned heading goes back to its place; updateRows pins again
        }
        if (s.options.isCategory) headings_.push_back(i);
        if (s.drawn) drawnIdx_.push_back(i);
        top = s.top + s.options.rowHeight;
    }
    pinned_.reset();
    invalidateContentSize();
}

std::optional<size_t> TableView::rowAt(double y) const {
    if (slots_.empty() || y < 0 || y >= totalHeight()) return std::nullopt;
    // Finds the first row starting below y and steps back one. With rows 40 high, y = 40 finds row
    // 2 at top 80 and answers row 1, so a shared edge belongs to the lower row.
    auto it =
        std::upper_bound(slots_.begin(), slots_.end(), y, [](double v, const Slot& s) { return v < s.top; });
    return static_cast<size_t>(it - slots_.begin()) - 1;
}

std::optional<size_t> TableView::pinnedHeading(double y) const {
    auto it = std::upper_bound(headings_.begin(), headings_.end(), y,
                               [this](double v, size_t h) { return v < slots_[h].top; });
    // The view is still above the first heading, so nothing is pinned.
    if (it == headings_.begin()) return std::nullopt;
    return *(it - 1);
}

std::shared_ptr<Row> TableView::render(size_t index) {
    Slot& s = slots_[index];
    // The constructor is private, open to TableView as a friend but not to make_shared.
    auto row = std::shared_ptr<Row>(new Row(this, width(), s.options.rowHeight));
    row->index = index;
    row->isCategory = s.options.isCategory;
    row->params = s.options.params;
    row->rowColor = s.options.rowColor;
    row->setPressed(false);
    if (!options_.noLines) {
        auto line = std::make_shared<Rect>(width(), theme::kHairline);
        line->anchorX = line->anchorY = 0;
        line->y = s.options.rowHeight - theme::kHairline;
        line->fill = s.options.lineColor.value_or(options_.lineColor);
        row->insert(line);
    }
    row->x = 0;
    row->y = s.top;
    row->cacheAsImage = true;
    content().insert(row);
    // The row is recorded before onRowRender runs, so the callback can find it through
    // getRowAtIndex and a nested reload can remove it.
    s.drawn = row;
    drawnIdx_.push_back(index);
    if (options_.onRowRender) {
        auto fn = options_.onRowRender;
        // The callback may insert or delete rows and so move the slots; s must not be used after
        // this call.
        fn(RowEvent{*row, *this});
    }
    return row;
}

void TableView::unrender(size_t index) {
    // Takes the row out first, so that the slot already counts as undrawn when removeSelf runs.
    auto row = std::move(slots_[index].drawn);
    slots_[index].drawn.reset();
    std::erase(drawnIdx_, index);
    if (pinned_ == index) pinned_.reset();
    if (row) row->removeSelf();
}

void TableView::updateRows() {
    // A call made during a pass, for example by insertRow in a render callback, just asks for one
    // more pass. Nested passes would change drawnIdx_ under the outer loop.
    if (updating_) {
        again_ = true;
        return;
    }
    auto keep = shared_from_this();
    updating_ = true;
    do {
        again_ = false;
        updateRowsOnce();
    } while (again_ && !isRemoved());
    updating_ = false;
}

void TableView::updateRowsOnce() {
    if (slots_.empty()) return;
    const uint64_t gen = generation_;
    const double viewTop = -getContentPosition().y - topPadding();
    const double viewBottom = viewTop + height();
    const std::optional<size_t> pinned = pinnedHeading(viewTop);

    // Rows that went beyond the margin leave.
    std::vector<size_t> gone;
    // Collects the indices first, as unrender erases from the list being walked here.
    for (size_t i : drawnIdx_) {
        const Slot& s = slots_[i];
        // With the view from 200 to 680 and a margin of 50, a row stays while its bottom is below
        // 150 and its top above 730. Rows are created only once inside the view itself, so small
        // movements at an edge do not rebuild them again and again.
        const bool near =
            s.top + s.options.rowHeight > viewTop - kRowMargin && s.top < viewBottom + kRowMargin;
        if (!near && i != pinned) gone.push_back(i);
    }
    for (size_t i : gone) unrender(i);

    // Rows in view are drawn.
    auto first = rowAt(std::clamp(viewTop, 0.0, std::max(0.0, totalHeight() - 1e-9)));
    // The clamp above lets a list pulled past its top start at row 0, and the tiny subtraction
    // keeps the value under the total height, which rowAt excludes.
    if (first && viewBottom > 0) {
        for (size_t i = *first; i < slots_.size() && slots_[i].top < viewBottom; ++i) {
            if (slots_[i].drawn) continue;
            render(i);
            // The callback changed the layout or removed the table, so the indices and view limits
            // of this pass are stale. A new pass follows unless the table is gone.
            if (isRemoved() || gen != generation_) {
                again_ = !isRemoved();
                return;
            }
        }
    }
    if (pinned && !slots_[*pinned].drawn) {
        render(*pinned);
        if (isRemoved() || gen != generation_) {
            again_ = !isRemoved();
            return;
        }
    }
    placePinned(pinned, viewTop);
}

void TableView::placePinned(std::optional<size_t> pinned, double viewTop) {
    // The heading pinned until now returns to its own place among the rows.
    if (pinned_ && pinned_ != pinned && *pinned_ < slots_.size() && slots_[*pinned_].drawn) {
        slots_[*pinned_].drawn->y = slots_[*pinned_].top;
    }
    pinned_ = pinned;
    if (!pinned) return;
    const Slot& s = slots_[*pinned];
    double y = viewTop;
    auto next = std::upper_bound(headings_.begin(), headings_.end(), *pinned);
    // The next heading pushes the pinned one out: with viewTop 480, a height of 30 and the next
    // heading at 500, y becomes 470, ten above the view's top.
    if (next != headings_.end()) y = std::min(y, slots_[*next].top - s.options.rowHeight);
    s.drawn->y = std::max(y, s.top);
    // Rows rendered later are inserted above the heading and would cover it; the test avoids
    // reordering when it is already in front.
    if (content().children().back() != s.drawn) s.drawn->toFront();
}

// ---- touches on rows

std::shared_ptr<Row> TableView::touchedRow() {
    if (!rowTouch_.row) return nullptr;
    if (!rowTouch_.row->isRemoved()) return rowTouch_.row;
    // Redrawn meanwhile (reloadData): the row now drawn at that index carries on.
    if (rowTouch_.index < slots_.size() && slots_[rowTouch_.index].drawn) {
        rowTouch_.row = slots_[rowTouch_.index].drawn;
        return rowTouch_.row;
    }
    return nullptr;
}

bool TableView::fire(RowTouchPhase phase, const TouchEvent& e) {
    auto row = touchedRow();
    if (!row || isRemoved()) return false;
    if (options_.onRowTouch) {
        auto fn = options_.onRowTouch;
        fn(RowTouchEvent{phase, *row, *this, e});
    }
    return !isRemoved();
}

void TableView::dropRowTouch() {
    // The timer goes first, since clearing rowTouch_ loses its handle.
    platform().loop.cancel(rowTouch_.timer);
    if (rowTouch_.row && !rowTouch_.row->isRemoved()) rowTouch_.row->setPressed(false);
    rowTouch_ = RowTouch{};
}

void TableView::pressNow(const TouchEvent& e) {
    auto row = touchedRow();
    // Both the delay timer and onTouchEnded come here; the flag keeps Press to one report per
    // touch.
    if (!row || rowTouch_.pressed) return;
    rowTouch_.pressed = true;
    row->setPressed(true);
    fire(RowTouchPhase::Press, e);
}

void TableView::onTouchBegan(const TouchEvent& e, bool stoppedMotion) {
    dropRowTouch();
    if (stoppedMotion) return;  // a touch that stops the list selects nothing
    const double y = content().contentToLocal(e.x, e.y).y;
    // Rows scroll beneath the pinned heading, so a touch on it must not reach the row hidden
    // there.
    if (pinned_ && slots_[*pinned_].drawn) {
        const Row& heading = *slots_[*pinned_].drawn;
        if (y >= heading.y && y < heading.y + heading.contentHeight()) return;
    }
    auto index = rowAt(y);
    if (!index || slots_[*index].options.isCategory || !slots_[*index].drawn) return;
    rowTouch_.row = slots_[*index].drawn;
    rowTouch_.index = *index;
    if (options_.rowTouchDelay <= 0) {
        pressNow(e);
        return;
    }
    // The event is captured by copy, because the reference ends with this call while the timer
    // fires later.
    rowTouch_.timer = platform().loop.after(
        options_.rowTouchDelay, [this, e] { pressNow(e); }, watch());
}

void TableView::onDragStarted(const TouchEvent& e) {
    if (!rowTouch_.row) return;
    const bool pressed = rowTouch_.pressed;
    platform().loop.cancel(rowTouch_.timer);
    // Cancel is reported only after a Press; a scroll that begins within the delay reports
    // nothing.
    if (pressed) {
        if (auto row = touchedRow()) row->setPressed(false);
        fire(RowTouchPhase::Cancel, e);
    }
    rowTouch_ = RowTouch{};
}

bool TableView::onCrossMove(const TouchEvent& e) {
    if (!rowTouch_.row) return false;  // nothing to swipe: scroll as usual
    const double dx = e.x - e.xStart;
    // Shorter sideways moves are held without a report: dx = -39 does nothing yet, dx = -40 is a
    // SwipeLeft.
    if (std::abs(dx) < kSwipeDistance) return true;
    platform().loop.cancel(rowTouch_.timer);
    if (auto row = touchedRow()) row->setPressed(false);
    fire(dx < 0 ? RowTouchPhase::SwipeLeft : RowTouchPhase::SwipeRight, e);
    rowTouch_ = RowTouch{};
    return true;
}

void TableView::onTouchEnded(const TouchEvent& e, bool cancelled) {
    if (!rowTouch_.row) return;
    platform().loop.cancel(rowTouch_.timer);
    if (cancelled) {
        if (rowTouch_.pressed) {
            if (auto row = touchedRow()) row->setPressed(false);
            fire(RowTouchPhase::Cancel, e);
        }
        rowTouch_ = RowTouch{};
        return;
    }
    // A finger lifted before the delay ran out still gets its Press, so a quick tap reports Press,
    // Release and Tap in that order.
    if (!rowTouch_.pressed) {
        pressNow(e);
        if (isRemoved()) return;
    }
    if (auto row = touchedRow()) row->setPressed(false);
    const bool tap = std::hypot(e.x - e.xStart, e.y - e.yStart) <= platform().stage.tapSlop;
    // Release is reported even when the finger moved beyond tapSlop; Tap needs a short move and a
    // table that survived the Release handler.
    if (fire(RowTouchPhase::Release, e) && tap) fire(RowTouchPhase::Tap, e);
    rowTouch_ = RowTouch{};
}

}  // namespace platform
