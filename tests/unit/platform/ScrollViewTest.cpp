/*
 * Plays finger gestures on scroll views in a headless host and checks where the content ends up.
 * Content positions go negative as the content moves up or left, so the far end is the view's size
 * minus the content's size. Time moves only through the host: drags that must not glide rest
 * before lifting, flings lift while moving, and scrolls with time 0 take effect at once. The tests
 * cover the touch handover from button to view and from inner to outer view, the limits, the
 * listener and the glide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessHost.h"
#include "platform/widget/Button.h"
#include "platform/widget/ScrollView.h"

using namespace platform;

namespace {

// The zero anchors make x and y the top-left corner, so a block at 0, 0 with height 2000 ends
// exactly at 2000.
std::shared_ptr<Rect> block(double x, double y, double w, double h) {
    auto r = std::make_shared<Rect>(w, h);
    r->anchorX = r->anchorY = 0;
    r->x = x;
    r->y = y;
    r->fill = Color::grey(0.5);
    return r;
}

// Moves the finger in small steps, then rests it before lifting, so that nothing glides.
void dragAndHold(HeadlessHost& host, double x0, double y0, double x1, double y1) {
    host.touchDown(x0, y0);
    for (int i = 1; i <= 10; ++i) {
        host.advance(20);
        // Multiplying before dividing makes the tenth step land exactly on the end point, which
        // the exact comparisons of positions rely on.
        host.touchMove(x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10);
    }
    // The pause lets the finger's speed drop to nothing before the lift; without it the view would
    // glide on and the final position would not equal the distance dragged.
    host.advance(200);
    host.touchUp(x1, y1);
    host.advance(1000);
}

}  // namespace

TEST(ScrollView, AButtonKeepsItsTouchBelowItsThresholdAndLosesItPast) {
    struct Case {
        // The handover distance is 10 and must be exceeded: at exactly 10 the button still keeps
        // the touch and gets its release, at 15 the view takes it.
        double move;
        bool handedOver;
    } cases[] = {{5, false}, {10, false}, {15, true}, {60, true}};
    for (auto c : cases) {
        HeadlessHost host;
        auto view = newScrollView(host.platform(), {.left = 0, .top = 0, .width = 320, .height = 400});
        host.stage.insert(view);
        view->insert(block(0, 0, 320, 2000));
        std::vector<std::string> log;
        auto button =
            newButton(host.platform(), {.x = 160,
                                        .y = 100,
                                        .width = 200,
                                        .height = 60,
                                        .label = "Go",
                                        .handOver = HandOver{10, Axis::Vertical},
                                        .onRelease = [&](const ButtonEvent&) { log.push_back("release"); },
                                        .onEvent =
                                            [&](const ButtonEvent& e) {
                                                // Only the cancel is logged here, since the release
                                                // has its own callback; a button that got both would
                                                // show two entries.
                                                if (e.phase == TouchPhase::Cancelled)
                                                    log.push_back("cancelled");
                                            }});
        view->insert(button);
        host.touchDown(160, 100);
        for (double d = 5; d <= c.move; d += 5) {
            host.advance(20);
            host.touchMove(160, 100 - d);
            // For a move of 15 the button is pressed at 5 and 10 and no longer at 15. In the cases
            // without a handover it stays pressed throughout.
            EXPECT_EQ(button->isPressed(), !c.handedOver || d <= 10) << c.move << " at " << d;
        }
        host.advance(200);
        host.touchUp(160, 100 - c.move);
        host.advance(1000);
        if (c.handedOver) {
            EXPECT_EQ(log, (std::vector<std::string>{"cancelled"})) << c.move;
            // The content moves by the full distance, 15 for a move of 15, so the first 10 spent
            // below the threshold are not lost.
            EXPECT_DOUBLE_EQ(view->getContentPosition().y, -c.move);  // the page followed the finger
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"release"})) << c.move;
            EXPECT_DOUBLE_EQ(view->getContentPosition().y, 0);
        }
    }
}

TEST(ScrollView, ScrollsOnlyAlongItsAxesAndStopsAtItsEnds) {
    struct Case {
        bool horizontalOff, verticalOff;
        double dx, dy;
        Point expected;
    } cases[] = {
        {true, false, -80, -120, {0, -120}},  // vertical only
        {false, true, -80, -120, {-80, 0}},   // horizontal only
        {false, false, -80, -120, {-80, -120}},
        {true, false, 0, -5000, {0, -1600}},  // 2000 high in a 400 view
    };
    for (auto c : cases) {
        HeadlessHost host;
        auto view = newScrollView(host.platform(), {.left = 0,
                                                    .top = 0,
                                                    .width = 320,
                                                    .height = 400,
                                                    .horizontalScrollDisabled = c.horizontalOff,
                                                    .verticalScrollDisabled = c.verticalOff,
                                                    .isBounceEnabled = false});
        host.stage.insert(view);
        // Larger than the view both ways, leaving room for 680 sideways and 1600 down, so in the
        // drag cases only a disabled axis can hold the content back.
        view->insert(block(0, 0, 1000, 2000));
        // A move of 5000 is far more than a finger could make on the screen, so this case scrolls
        // by call. It stops at 400 - 2000 = -1600.
        if (c.dy < -1000) {
            view->scrollToY({.y = c.dy, .time = 0});
        } else {
            dragAndHold(host, 200, 300, 200 + c.dx, 300 + c.dy);
        }
        EXPECT_DOUBLE_EQ(view->getContentPosition().x, c.expected.x);
        EXPECT_DOUBLE_EQ(view->getContentPosition().y, c.expected.y);
    }
}

TEST(ScrollView, ScrollHeightAndBottomPaddingSetTheEnd) {
    HeadlessHost host;
    auto view = newScrollView(host.platform(),
                              {.left = 0, .top = 0, .width = 320, .height = 400, .bottomPadding = 50});
    host.stage.insert(view);
    view->insert(block(0, 0, 320, 600));
    // A target far beyond the end is cut to the end, which makes the limit readable: 600 of
    // content plus 50 of padding less the 400 of the view gives -250.
    view->scrollToY({.y = -9999, .time = 0});
    EXPECT_DOUBLE_EQ(view->getContentPosition().y, -(600 + 50 - 400));
    // The set height replaces the 600 measured from the content, and the padding still comes on
    // top: 1000 + 50 - 400 = 650.
    view->setScrollHeight(1000);
    view->scrollToY({.y = -9999, .time = 0});
    EXPECT_DOUBLE_EQ(view->getContentPosition().y, -(1000 + 50 - 400));
    // Content shorter than the view does not scroll at all.
    auto small = newScrollView(host.platform(), {.left = 0, .top = 0, .width = 320, .height = 400});
    // 100 of content in a view of 400 would put the end at +300; the position must stay at 0
    // instead.
    small->insert(block(0, 0, 320, 100));
    small->scrollToY({.y = -200, .time = 0});
    EXPECT_DOUBLE_EQ(small->getContentPosition().y, 0);
}

TEST(ScrollView, APagerInsideAPageHandsVerticalDragsToThePage) {
    HeadlessHost host;
    auto page =
        newScrollView(host.platform(),
                      {.left = 0, .top = 0, .width = 320, .height = 500, .horizontalScrollDisabled = true});
    host.stage.insert(page);
    page->insert(block(0, 0, 320, 2000));
    // The pager lies across the page from y 50 to 250, so both drags below start on it and it has
    // the first claim on the touch. Each view has the other's axis switched off, and the direction
    // of the drag decides which one moves.
    auto pager = newScrollView(
        host.platform(),
        {.left = 0, .top = 50, .width = 320, .height = 200, .verticalScrollDisabled = true, .friction = 0});
    page->insert(pager);
    for (int i = 0; i < 3; ++i) pager->insert(block(320.0 * i, 0, 320, 200));

    dragAndHold(host, 160, 150, 60, 152);  // sideways: the pager moves
    EXPECT_DOUBLE_EQ(pager->getContentPosition().x, -100);
    EXPECT_DOUBLE_EQ(page->getContentPosition().y, 0);

    // Three points sideways against 120 up: the small drift must not move the pager, which stays
    // at the -100 left by the first drag.
    dragAndHold(host, 160, 200, 163, 80);  // up and down: the page moves, the pager stays
    EXPECT_DOUBLE_EQ(pager->getContentPosition().x, -100);
    EXPECT_DOUBLE_EQ(page->getContentPosition().y, -120);
}

TEST(ScrollView, ListenerSeesEachPhaseAndCanPageTheContent) {
    HeadlessHost host;
    std::vector<TouchPhase> phases;
    // Declared before it is assigned so that the listener can capture it by reference. A capture
    // by value would copy the pointer while it is still null.
    std::shared_ptr<ScrollView> pager;
    pager = newScrollView(host.platform(), {.left = 0,
                                            .top = 0,
                                            .width = 320,
                                            .height = 200,
                                            .verticalScrollDisabled = true,
                                            .friction = 0,
                                            .listener = [&](const TouchEvent& e) {
                                                phases.push_back(e.phase);
                                                // Snap to the nearest page on release, as a photo pager does.
                                                if (e.phase == TouchPhase::Ended) {
                                                    // The position is negated to count pages upwards.
                                                    // Released at -200, it gives 200 / 320 = 0.625,
                                                    // which rounds to page 1 and a target of -320.
                                                    const double page =
                                                        std::round(-pager->getContentPosition().x / 320);
                                                    pager->scrollToPosition({.x = -page * 320, .time = 250});
                                                }
                                            }});
    host.stage.insert(pager);
    for (int i = 0; i < 3; ++i) pager->insert(block(320.0 * i, 0, 320, 200));
    // Moves 200 to the left in 4 steps, which is why exactly 4 Moved phases are expected between
    // Began and Ended.
    host.drag(300, 100, 100, 100, 200, 4);
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    EXPECT_EQ(std::count(phases.begin(), phases.end(), TouchPhase::Moved), 4);
    // Longer than the 250 of the snap, so the pager has arrived when its position is read.
    host.advance(300);
    EXPECT_DOUBLE_EQ(pager->getContentPosition().x, -320);
}

TEST(ScrollView, AFlingGlidesWithFrictionAndATouchStopsIt) {
    HeadlessHost host;
    auto view = newScrollView(host.platform(), {.left = 0, .top = 0, .width = 320, .height = 400});
    host.stage.insert(view);
    view->insert(block(0, 0, 320, 5000));
    // Covers 200 points in 60 and lifts without a rest, so the view keeps its speed. The 5000 of
    // content leave 4600 to scroll, enough to keep the glide away from the end.
    host.drag(160, 350, 160, 150, 60, 6);
    const double atRelease = view->getContentPosition().y;
    host.advance(200);
    const double later = view->getContentPosition().y;
    EXPECT_LT(later, atRelease);
    host.touchDown(160, 200);
    // Read after the touch and compared 500 later: a finger that only rests must hold the content
    // still. Lifting it without a move must not start the glide again.
    const double held = view->getContentPosition().y;
    host.advance(500);
    EXPECT_DOUBLE_EQ(view->getContentPosition().y, held);
    host.touchUp(160, 200);
    EXPECT_FALSE(view->isMoving());
}
