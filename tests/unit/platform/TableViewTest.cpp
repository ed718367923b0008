#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/headless/HeadlessHost.h"
#include "platform/widget/TableView.h"

using namespace platform;

namespace {

const char* phaseName(RowTouchPhase p) {
    switch (p) {
        case RowTouchPhase::Press:
            return "press";
        case RowTouchPhase::Cancel:
            return "cancel";
        case RowTouchPhase::Release:
            return "release";
        case RowTouchPhase::Tap:
            return "tap";
        case RowTouchPhase::SwipeLeft:
            return "swipeLeft";
        case RowTouchPhase::SwipeRight:
            return "swipeRight";
    }
    return "?";
}

// A table 320 x 400 at the top-left corner of the screen, recording renders and row touches.
struct TableFixture : ::testing::Test {
    HeadlessHost host;
    std::shared_ptr<TableView> table;
    std::map<size_t, int> renders;  // row index -> render calls
    std::vector<std::string> touches;

    void make(TableViewOptions o = {}) {
        o.left = 0;
        o.top = 0;
        o.width = 320;
        o.height = 400;
        o.onRowRender = [this](const RowEvent& e) {
            ++renders[e.row.index];
            auto label = std::make_shared<Text>(TextOptions{"row " + std::to_string(e.row.index)});
            label->anchorX = 0;
            label->x = 10;
            label->y = e.row.contentHeight() / 2;
            e.row.insert(label);
        };
        o.onRowTouch = [this](const RowTouchEvent& e) {
            touches.push_back(std::string(phaseName(e.phase)) + " " + std::to_string(e.row.index));
        };
        table = newTableView(host.platform(), o);
        host.stage.insert(table);
    }
    void addRows(int n, double height = 50) {
        for (int i = 0; i < n; ++i) table->insertRow({.rowHeight = height});
    }
    size_t totalRenders() const {
        size_t n = 0;
        for (auto& [i, c] : renders) n += static_cast<size_t>(c);
        return n;
    }
    double offset() const { return table->getContentPosition().y; }
    // Drags and rests the finger before lifting it, so that nothing glides.
    void dragAndHold(double x, double y0, double y1) {
        host.touchDown(x, y0);
        for (int i = 1; i <= 10; ++i) {
            host.advance(20);
            host.touchMove(x, y0 + (y1 - y0) * i / 10);
        }
        host.advance(200);
        host.touchUp(x, y1);
    }
    void settle() { host.advance(6000); }
};

}  // namespace

TEST_F(TableFixture, DrawsOnlyTheRowsInViewAndDrawsARowAgainWhenItComesBack) {
    make();
    addRows(10000);
    EXPECT_EQ(table->getNumRows(), 10000u);
    // 400 points of 50-point rows: rows 0 to 7, each once.
    EXPECT_EQ(totalRenders(), 8u);
    EXPECT_EQ(renders.rbegin()->first, 7u);
    EXPECT_NE(table->getRowAtIndex(7), nullptr);
    EXPECT_EQ(table->getRowAtIndex(8), nullptr);
    EXPECT_EQ(table->getRowAtIndex(9999), nullptr);
    EXPECT_EQ(table->getRowAtIndex(10000), nullptr);
    Watch firstRow = table->getRowAtIndex(0)->watch();

    // Far down the list only the rows in view are drawn; the first row is gone with its objects.
    table->scrollToY({.y = -250000, .time = 0});
    EXPECT_EQ(table->getRowAtIndex(0), nullptr);
    EXPECT_FALSE(firstRow.alive());
    EXPECT_NE(table->getRowAtIndex(5000), nullptr);
    EXPECT_NE(table->getRowAtIndex(5007), nullptr);
    EXPECT_LE(table->drawnRowCount(), 8u + 2u);  // what is in view plus what is within the margin
    EXPECT_EQ(totalRenders(), 16u);

    // Back at the top the first row is drawn again.
    table->scrollToY({.y = 0, .time = 0});
    EXPECT_EQ(renders[0], 2);
    EXPECT_TRUE(host.isOnScreen(*table->getRowAtIndex(0)));
    EXPECT_NE(host.findText("row 0"), nullptr);

    // A finger drag draws the rows that come into view as it goes, each once.
    renders.clear();
    dragAndHold(160, 350, 150);
    settle();
    EXPECT_DOUBLE_EQ(offset(), -200);
    for (size_t i = 8; i < 12; ++i) EXPECT_EQ(renders[i], 1) << i;
    EXPECT_EQ(totalRenders(), 4u);
}

TEST_F(TableFixture, RowTouchPhasesFollowTheGesture) {
    struct Case {
        const char* name;
        std::function<void(HeadlessHost&)> gesture;
        std::vector<std::string> phases;
        bool scrolls = false;
    } cases[] = {
        {"tap", [](HeadlessHost& h) { h.tap(100, 125); }, {"press 2", "release 2", "tap 2"}},
        {"hold then lift",
         [](HeadlessHost& h) {
             h.touchDown(100, 125);
             h.advance(300);
             h.touchUp(100, 125);
         },
         {"press 2", "release 2", "tap 2"}},
        {"hold then drag",
         [](HeadlessHost& h) {
             h.touchDown(100, 125);
             h.advance(300);
             for (int y = 120; y >= 0; y -= 5) h.touchMove(100, y);
             h.touchUp(100, 0);
         },
         {"press 2", "cancel 2"},
         true},
        {"quick drag", [](HeadlessHost& h) { h.drag(100, 125, 100, 25, 100, 5); }, {}, true},
        {"swipe left", [](HeadlessHost& h) { h.drag(200, 125, 100, 128, 150, 5); }, {"swipeLeft 2"}},
        {"swipe right", [](HeadlessHost& h) { h.drag(100, 125, 200, 122, 150, 5); }, {"swipeRight 2"}},
        {"short sideways move",
         [](HeadlessHost& h) { h.drag(100, 125, 125, 125, 150, 5); },
         {"press 2", "release 2"}},
    };
    for (auto& c : cases) {
        touches.clear();
        make();
        addRows(30);
        c.gesture(host);
        EXPECT_EQ(touches, c.phases) << c.name;
        EXPECT_EQ(offset() < -50, c.scrolls) << c.name;
        table->removeSelf();
    }
}

TEST_F(TableFixture, PressShowsTheOverColourUntilTheTouchEnds) {
    make();
    for (int i = 0; i < 5; ++i)
        table->insertRow({.rowHeight = 50, .rowColor = {Color::grey(1), Color::grey(0.5)}});
    host.touchDown(100, 75);
    Row* row = table->getRowAtIndex(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->background().fill, Color::grey(1));  // not before the touch delay
    host.advance(150);
    EXPECT_EQ(row->background().fill, Color::grey(0.5));
    host.touchUp(100, 75);
    EXPECT_EQ(row->background().fill, Color::grey(1));
}

TEST_F(TableFixture, DragScrollsByTheFingerAndAFlingGlidesOnThenStops) {
    make();
    addRows(200);
    host.touchDown(160, 300);
    host.advance(20);
    host.touchMove(160, 250);
    host.advance(20);
    host.touchMove(160, 200);
    EXPECT_DOUBLE_EQ(offset(), -100);  // the content follows the finger from where it went down
    host.touchUp(160, 200);
    host.advance(100);
    const double gliding = offset();
    EXPECT_LT(gliding, -150);  // it went on after the finger lifted
    settle();
    EXPECT_LT(offset(), gliding);
    EXPECT_FALSE(table->isMoving());
    const double rest = offset();
    host.advance(500);
    EXPECT_DOUBLE_EQ(offset(), rest);
    // Rows drawn as it glided, and only around the resting place.
    EXPECT_NE(table->getRowAtIndex(static_cast<size_t>(-rest / 50) + 1), nullptr);
    EXPECT_EQ(table->getRowAtIndex(0), nullptr);
}

TEST_F(TableFixture, ATouchStopsAFastGlideWithoutPressingARowButTapsTheSlowEnd) {
    make();
    addRows(400);
    host.drag(160, 350, 160, 100, 100, 5);
    ASSERT_TRUE(table->isMoving());
    touches.clear();
    host.tap(160, 200);
    EXPECT_FALSE(table->isMoving());
    EXPECT_TRUE(touches.empty());

    // At the very end of a glide, where it barely moves, a tap is a tap.
    host.drag(160, 350, 160, 100, 100, 5);
    host.advance(2700);
    ASSERT_TRUE(table->isMoving());
    host.tap(160, 200);
    EXPECT_FALSE(table->isMoving());
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches.front().rfind("press", 0), 0u);
}

TEST_F(TableFixture, EndsBounceBackOrHoldWhenBounceIsOff) {
    for (bool bounce : {true, false}) {
        make({.isBounceEnabled = bounce});
        addRows(20);  // 1000 points: the bottom end is at -600
        double highest = 0;
        host.touchDown(160, 100);
        for (int y = 110; y <= 300; y += 10) {
            host.advance(10);
            host.touchMove(160, y);
            highest = std::max(highest, offset());
        }
        host.touchUp(160, 300);
        if (bounce) {
            EXPECT_DOUBLE_EQ(highest, 100);  // pulled at half the finger's rate
        } else {
            EXPECT_DOUBLE_EQ(highest, 0);
        }
        settle();
        EXPECT_DOUBLE_EQ(offset(), 0) << bounce;
        // A fling towards the far end comes to rest at it.
        host.drag(160, 390, 160, 10, 60, 6);
        double lowest = 0;
        for (int i = 0; i < 200; ++i) {
            host.advance(RunLoop::kFramePeriod);
            lowest = std::min(lowest, offset());
        }
        EXPECT_DOUBLE_EQ(offset(), -600) << bounce;
        if (!bounce) {
            EXPECT_DOUBLE_EQ(lowest, -600);
        }
        table->removeSelf();
    }
}

TEST_F(TableFixture, NoFrictionMeansNoGlide) {
    make({.friction = 0});
    addRows(100);
    host.drag(160, 350, 160, 150, 60, 6);
    const double atRelease = offset();
    settle();
    EXPECT_DOUBLE_EQ(offset(), atRelease);
    EXPECT_DOUBLE_EQ(atRelease, -200);
}

TEST_F(TableFixture, ScrollToYMovesOverTheTimeAndCallsBack) {
    make();
    addRows(100);
    int done = 0;
    table->scrollToY({.y = -1000, .time = 400, .onComplete = [&] { ++done; }});
    host.advance(200);
    EXPECT_LT(offset(), 0);
    EXPECT_GT(offset(), -1000);
    EXPECT_EQ(done, 0);
    host.advance(250);
    EXPECT_DOUBLE_EQ(offset(), -1000);
    EXPECT_EQ(done, 1);
    EXPECT_NE(table->getRowAtIndex(20), nullptr);
    // Beyond the end it stops at the end (100 rows of 50 in a 400 view: -4600).
    table->scrollToY({.y = -99999, .time = 0});
    EXPECT_DOUBLE_EQ(offset(), -4600);
}

TEST_F(TableFixture, HeadingStaysPinnedWhileItsSectionScrolls) {
    make();
    // Two sections: a 20-point heading and 30 rows of 50 each.
    for (int s = 0; s < 2; ++s) {
        table->insertRow({.rowHeight = 20, .isCategory = true});
        addRows(30);
    }
    const size_t second = 31;
    ASSERT_DOUBLE_EQ(table->rowTop(second), 1520);

    table->scrollToY({.y = -300, .time = 0});
    Row* heading = table->getRowAtIndex(0);
    ASSERT_NE(heading, nullptr);
    EXPECT_DOUBLE_EQ(heading->contentBounds().yMin, 0);  // at the top of the view
    EXPECT_TRUE(host.isOnScreen(*heading));
    EXPECT_EQ(heading, table->getRowAtIndex(0));
    // A touch on the pinned heading presses nothing, not even the row beneath it.
    touches.clear();
    host.tap(100, 10);
    EXPECT_TRUE(touches.empty());

    // The next heading pushes it up.
    table->scrollToY({.y = -1510, .time = 0});
    heading = table->getRowAtIndex(0);
    ASSERT_NE(heading, nullptr);
    EXPECT_DOUBLE_EQ(heading->contentBounds().yMax, table->getRowAtIndex(second)->contentBounds().yMin);
    EXPECT_DOUBLE_EQ(heading->contentBounds().yMax, 10);

    // Then the second heading is pinned and the first has gone.
    table->scrollToY({.y = -1800, .time = 0});
    EXPECT_EQ(table->getRowAtIndex(0), nullptr);
    ASSERT_NE(table->getRowAtIndex(second), nullptr);
    EXPECT_DOUBLE_EQ(table->getRowAtIndex(second)->contentBounds().yMin, 0);
}

TEST_F(TableFixture, VariableHeightsDeletionReloadAndPadding) {
    make({.topPadding = 30, .bottomPadding = 50});
    for (double h : {20.0, 80.0, 40.0, 60.0}) table->insertRow({.rowHeight = h, .params = {{"h", h}}});
    ASSERT_EQ(table->drawnRowCount(), 4u);
    EXPECT_DOUBLE_EQ(table->getRowAtIndex(2)->contentBounds().yMin, 30 + 20 + 80);
    EXPECT_EQ(table->getRowAtIndex(3)->params["h"], 60.0);

    Watch old = table->getRowAtIndex(1)->watch();
    table->deleteRow(1);
    EXPECT_FALSE(old.alive());
    EXPECT_EQ(table->getNumRows(), 3u);
    Row* moved = table->getRowAtIndex(1);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->index, 1u);
    EXPECT_EQ(moved->params["h"], 40.0);
    EXPECT_DOUBLE_EQ(moved->contentBounds().yMin, 30 + 20);

    renders.clear();
    Watch before = table->getRowAtIndex(0)->watch();
    table->reloadData();
    EXPECT_FALSE(before.alive());
    EXPECT_EQ(totalRenders(), 3u);
    EXPECT_TRUE(table->getRowAtIndex(0)->watch().alive());

    // The list ends 50 points below its last row: 30 + 120 + 50 = 200 in a 400 view, no scroll.
    for (int i = 0; i < 10; ++i) table->insertRow({.rowHeight = 50});
    table->scrollToY({.y = -99999, .time = 0});
    EXPECT_DOUBLE_EQ(offset(), -(30 + 120 + 500 + 50 - 400.0));

    table->deleteAllRows();
    EXPECT_EQ(table->getNumRows(), 0u);
    EXPECT_EQ(table->drawnRowCount(), 0u);
    EXPECT_DOUBLE_EQ(offset(), 0);
}

TEST_F(TableFixture, HandlersMayRebuildOrRemoveTheTable) {
    make();
    addRows(10);
    // A tap handler that rebuilds the list (as screens do on a tap): the tap still follows,
    // carried by the redrawn row.
    std::vector<std::string> log;
    auto rebuild = newTableView(
        host.platform(),
        {.left = 0, .top = 0, .width = 320, .height = 400, .onRowTouch = [&](const RowTouchEvent& e) {
             log.push_back(phaseName(e.phase));
             if (e.phase == RowTouchPhase::Release) e.table.reloadData();
         }});
    table->removeSelf();
    host.stage.insert(rebuild);
    for (int i = 0; i < 10; ++i) rebuild->insertRow({.rowHeight = 50});
    host.tap(100, 25);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release", "tap"}));

    // A release handler that removes the table: nothing runs after it.
    log.clear();
    auto gone = newTableView(
        host.platform(),
        {.left = 0, .top = 0, .width = 320, .height = 400, .onRowTouch = [&](const RowTouchEvent& e) {
             log.push_back(phaseName(e.phase));
             if (e.phase == RowTouchPhase::Release) e.table.removeSelf();
         }});
    rebuild->removeSelf();
    host.stage.insert(gone);
    for (int i = 0; i < 10; ++i) gone->insertRow({.rowHeight = 50});
    host.tap(100, 25);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release"}));
}

TEST_F(TableFixture, ARemovedTableRunsNoCodeLater) {
    make();
    addRows(500);
    // A row pressed and a glide under way when the table goes.
    host.drag(160, 390, 160, 10, 60, 6);
    ASSERT_TRUE(table->isMoving());
    host.touchDown(160, 100);
    const size_t before = totalRenders();
    table->removeSelf();
    host.advance(2000);
    EXPECT_EQ(totalRenders(), before);
    EXPECT_TRUE(touches.empty());
}
