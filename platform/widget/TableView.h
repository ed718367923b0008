#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/widget/Scroller.h"
#include "platform/widget/Theme.h"

namespace platform {

class TableView;

struct RowColor {
    Color normal{1, 1, 1, 1};         // at rest
    Color over = theme::kRowPressed;  // while the finger presses the row
};

// What insertRow() describes; the row keeps it for every drawing.
struct RowOptions {
    double rowHeight = 40;
    bool isCategory = false;  // a heading row: it sticks at the top while its section scrolls
    RowColor rowColor;
    std::optional<Color> lineColor;  // the separator under the row; the table's by default
    Params params;                   // the screen's own data, handed back with the row
};

// A drawn row: a group whose origin is the row's top-left corner. The table fills it with the
// row's background and separator; the screen's onRowRender adds its objects. It exists only
// while the row is drawn: when it scrolls away (or on reloadData) it is removed, its objects are
// destroyed and its watch() reports dead.
class Row : public Group {
  public:
    size_t index = 0;  // position in the table, from 0
    bool isCategory = false;
    Params params;
    RowColor rowColor;
    double contentWidth() const { return width_; }
    double contentHeight() const { return height_; }
    TableView* table() const { return table_; }
    // The background rectangle (the row's colour), the first child.
    Rect& background() { return *background_; }

  private:
    friend class TableView;
    Row(TableView* table, double w, double h);
    void setPressed(bool pressed);
    TableView* table_;
    std::shared_ptr<Rect> background_;
};

struct RowEvent {
    Row& row;
    TableView& table;
};

enum class RowTouchPhase { Press, Cancel, Release, Tap, SwipeLeft, SwipeRight };

struct RowTouchEvent {
    RowTouchPhase phase;
    Row& row;
    TableView& table;
    const TouchEvent& touch;
};

struct TableViewOptions {
    std::optional<double> left, top;  // the top-left corner; else x, y is the centre
    double x = 0, y = 0;
    double width = 320, height = 480;
    std::optional<Color> backgroundColor = Color{1, 1, 1, 1};  // nullopt: transparent
    Color lineColor = theme::kSeparator;
    bool noLines = false;  // no separators at all
    bool hideScrollBar = false;
    double topPadding = 0, bottomPadding = 0;
    bool isBounceEnabled = true;
    double friction = 0.972;
    double rowTouchDelay = 110;  // ms a finger rests on a row before it shows pressed
    std::function<void(const RowEvent&)> onRowRender;
    std::function<void(const RowTouchEvent&)> onRowTouch;
    std::function<void(const TouchEvent&)> listener;  // every touch of the table, as for a scroll view
};

// A vertical list whose rows are drawn on demand: onRowRender runs each time a row comes into
// view and for every drawn row on reloadData(); rows that leave the view (beyond a small margin)
// are removed. Heading rows stick at the top while their section scrolls under them. A touch on a
// row reports press (after the touch delay), then release and tap, or cancel once the finger
// turns the touch into a scroll, or a swipe left or right. Heading rows report no touches.
//
// A tap reports release and then tap for the same touch: a screen that acts "on release or tap"
// acts on the release.
class TableView : public Scroller {
  public:
    TableView(Platform& platform, TableViewOptions options);

    void insertRow(RowOptions row);
    void deleteRow(size_t index);
    void deleteRows(std::vector<size_t> indices);
    void deleteAllRows();
    // Draws every drawn row again: each is replaced by a new row and rendered anew.
    void reloadData();
    size_t getNumRows() const { return slots_.size(); }
    // The drawn row at an index, or null when that row is not drawn (or does not exist).
    Row* getRowAtIndex(size_t index) const;
    // The top of a row within the list's content, paddings included.
    double rowTop(size_t index) const;
    // Scrolls so that the row's top is at the top of the view (within the list's ends).
    void scrollToIndex(size_t index, double time = 400, std::function<void()> onComplete = {});
    // How many rows are drawn now, the pinned heading included.
    size_t drawnRowCount() const;

    // Rows further than this outside the view are removed.
    static constexpr double kRowMargin = 50;
    // Past this the finger scrolls the list instead of pressing the row.
    static constexpr double kScrollSlop = 10;
    // A sideways move this long on a row is a swipe.
    static constexpr double kSwipeDistance = 40;

  protected:
    Point contentSize() const override;
    void onScrolled() override { updateRows(); }
    void onTouchBegan(const TouchEvent& e, bool stoppedMotion) override;
    void onDragStarted(const TouchEvent& e) override;
    bool onCrossMove(const TouchEvent& e) override;
    void onTouchEnded(const TouchEvent& e, bool cancelled) override;

  private:
    struct Slot {
        RowOptions options;
        double top = 0;  // within the rows, from the first row's top
        std::shared_ptr<Row> drawn;
    };
    struct RowTouch {
        std::shared_ptr<Row> row;
        size_t index = 0;
        bool pressed = false;
        TimerHandle timer;
    };

    void updateRows();
    void updateRowsOnce();
    std::shared_ptr<Row> render(size_t index);
    void unrender(size_t index);
    void placePinned(std::optional<size_t> pinned, double viewTopInRows);
    void relayoutFrom(size_t index);
    std::optional<size_t> rowAt(double yInRows) const;
    std::optional<size_t> pinnedHeading(double yInRows) const;
    double totalHeight() const;
    // Reports a phase of the current row touch; false when the row or the table went meanwhile.
    bool fire(RowTouchPhase phase, const TouchEvent& e);
    std::shared_ptr<Row> touchedRow();
    void pressNow(const TouchEvent& e);
    void dropRowTouch();

    TableViewOptions options_;
    std::vector<Slot> slots_;
    std::vector<size_t> headings_;  // indices of heading rows, ascending
    std::vector<size_t> drawnIdx_;  // indices of drawn rows
    std::optional<size_t> pinned_;
    bool updating_ = false, again_ = false;
    uint64_t generation_ = 0;  // counts changes of the rows' layout
    RowTouch rowTouch_;
};

std::shared_ptr<TableView> newTableView(Platform& platform, TableViewOptions options);

}  // namespace platform
