/*
 * Checks how touches and taps sent through a HeadlessHost reach the listeners of objects on its
 * stage. Each test builds its own host, puts boxes on the stage, attaches listeners that log or
 * count what they receive, then drives the finger and compares the result. A listener's return
 * value steers the path: true stops the touch there, false lets it go on to what lies beneath.
 * Focus overrides that path by binding a touch to one object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Shapes.h"
#include "platform/headless/HeadlessHost.h"

using namespace platform;

namespace {

// With both anchors at 0, x and y give the top left corner, so a box at 100 with a width of 50
// covers 100 to 150. The parent and the caller share ownership.
std::shared_ptr<Rect> box(Group& parent, double x, double y, double w, double h, const std::string& name) {
    auto r = std::make_shared<Rect>(w, h);
    r->anchorX = 0;
    r->anchorY = 0;
    r->x = x;
    r->y = y;
    r->name = name;
    parent.insert(r);
    return r;
}

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

}  // namespace

TEST(Touch, TopmostFirstThenBeneathUntilConsumed) {
    HeadlessHost host;
    std::vector<std::string> log;
    auto group = std::make_shared<Group>();
    host.stage.insert(group);
    auto under = box(host.stage, 0, 0, 100, 100, "under");
    auto g2 = std::make_shared<Group>();
    host.stage.insert(g2);
    auto top = box(*g2, 0, 0, 50, 50, "top");
    // Only the began phase is logged, since a tap also delivers an ended one and would list every
    // name twice. The group was given no name, so it shows up as "group".
    auto listen = [&](DisplayObject& o, bool consume) {
        o.addTouchListener([&log, &o, consume](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) log.push_back(o.name.empty() ? "group" : o.name);
            return consume;
        });
    };
    listen(*top, false);
    listen(*g2, false);
    listen(*under, true);
    host.tap(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"top", "group", "under"}));

    log.clear();
    // The logging listener on the top box still returns false, yet one true among an object's
    // listeners is enough to keep the touch from the group and the box beneath.
    top->addTouchListener([](const TouchEvent&) { return true; });
    host.tap(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"top"}));

    log.clear();
    host.tap(80, 80);  // outside the top box
    EXPECT_EQ(log, (std::vector<std::string>{"under"}));
}

TEST(Touch, InvisibleObjectsAreSkippedUnlessHitTestable) {
    HeadlessHost host;
    int hits = 0;
    auto r = box(host.stage, 0, 0, 50, 50, "r");
    r->addTouchListener([&](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) ++hits;
        return true;
    });
    r->isVisible = false;
    host.tap(10, 10);
    EXPECT_EQ(hits, 0);
    // The object stays invisible here; the flag alone makes it receive touches again.
    r->isHitTestable = true;
    host.tap(10, 10);
    EXPECT_EQ(hits, 1);
}

TEST(Touch, ContainerClipsHits) {
    HeadlessHost host;
    auto c = std::make_shared<Container>(100, 100);
    c->anchorX = 0;
    c->anchorY = 0;
    host.stage.insert(c);
    int hits = 0;
    auto r = box(*c, 0, 0, 300, 300, "big");
    r->addTouchListener([&](const TouchEvent&) { return ++hits, true; });
    // The point lies inside the 300 wide child but outside its 100 by 100 container, so the child
    // must not be hit.
    host.tap(150, 150);
    EXPECT_EQ(hits, 0);
    host.tap(50, 50);
    EXPECT_GT(hits, 0);
}

TEST(Touch, FocusTakesEveryLaterPhaseWhereverTheFingerGoes) {
    HeadlessHost host;
    std::vector<std::string> log;
    auto a = box(host.stage, 0, 0, 50, 50, "a");
    auto b = box(host.stage, 100, 0, 50, 50, "b");
    a->addTouchListener([&](const TouchEvent& e) {
        log.push_back(std::string("a:") + phaseName(e.phase));
        // Focus is set for this touch's id during began, so the move to 120, which lies over b,
        // still goes to a.
        if (e.phase == TouchPhase::Began) host.stage.setFocus(a.get(), e.id);
        return true;
    });
    b->addTouchListener([&](const TouchEvent& e) {
        log.push_back(std::string("b:") + phaseName(e.phase));
        return true;
    });
    host.touchDown(10, 10);
    host.touchMove(120, 10);
    host.touchUp(120, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:moved", "a:ended"}));
    // Without focus, later phases go to whatever is under the finger.
    log.clear();
    // The listener of b sets no focus, so the move to 10 reaches a, which gets a moved without a
    // began of its own.
    host.touchDown(110, 10);
    host.touchMove(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"b:began", "a:moved"}));
}

TEST(Touch, ScrollerTakesFocusPastTheChildThreshold) {
    // The comparison with the threshold is strict: a move of exactly 10 leaves the touch with the
    // child, 11 hands it over.
    struct Case {
        double move;
        bool taken;
    } cases[] = {{9, false}, {10, false}, {11, true}, {40, true}};
    for (auto c : cases) {
        HeadlessHost host;
        std::vector<std::string> log;
        auto scroller = std::make_shared<Group>();
        host.stage.insert(scroller);
        auto bg = box(*scroller, 0, 0, 300, 300, "bg");
        auto child = box(*scroller, 50, 50, 100, 40, "child");
        const double threshold = 10;
        scroller->addTouchListener([&](const TouchEvent& e) {
            log.push_back(std::string("scroller:") + phaseName(e.phase));
            return true;
        });
        child->addTouchListener([&](const TouchEvent& e) {
            log.push_back(std::string("child:") + phaseName(e.phase));
            if (e.phase == TouchPhase::Began) host.stage.setFocus(child.get(), e.id);
            // The child logs its moved before giving up focus, which is why its cancelled comes
            // after it. At a move of 40 the finger is at 100, below the child's bottom edge at 90,
            // and the child still sees that move because it holds focus.
            if (e.phase == TouchPhase::Moved && std::abs(e.y - e.yStart) > threshold)
                host.stage.takeFocus(scroller.get(), e);
            return true;
        });
        host.touchDown(60, 60);
        host.touchMove(60, 60 + c.move);
        host.touchUp(60, 60 + c.move);
        // After a takeover one down, one move and one up give six entries: the child is cancelled,
        // then the scroller gets a whole sequence starting with its own began.
        std::vector<std::string> expected =
            c.taken ? std::vector<std::string>{"child:began",    "child:moved",    "child:cancelled",
                                               "scroller:began", "scroller:moved", "scroller:ended"}
                    : std::vector<std::string>{"child:began", "child:moved", "child:ended"};
        EXPECT_EQ(log, expected) << "move " << c.move;
    }
}

TEST(Touch, TapsFireOnlyForSmallMovements) {
    HeadlessHost host;
    int taps = 0;
    auto r = box(host.stage, 0, 0, 200, 200, "r");
    r->addTapListener([&](const TapEvent&) { return ++taps, true; });
    host.tap(50, 50);
    EXPECT_EQ(taps, 1);
    // Both ends lie inside the box, so it is the distance of 70 that prevents the tap, not leaving
    // the object. A shift of 5 on each axis still counts as one.
    host.drag(50, 50, 50, 120);
    EXPECT_EQ(taps, 1);
    host.drag(50, 50, 55, 55);
    EXPECT_EQ(taps, 2);
}

TEST(Touch, ListenerRemovingItsObjectDuringDispatchIsSafe) {
    HeadlessHost host;
    auto r = box(host.stage, 0, 0, 50, 50, "r");
    auto under = box(host.stage, 0, 0, 50, 50, "under");
    // It was inserted last and would cover r, consuming the began before r saw it.
    under->toBack();
    int underHits = 0;
    under->addTouchListener([&](const TouchEvent&) { return ++underHits, true; });
    r->addTouchListener([&](const TouchEvent&) {
        // The listener captures r by reference, so the reset drops the test's own pointer while
        // the dispatch is still running. Removal has to come first, as r is null afterwards.
        r->removeSelf();
        r.reset();
        return false;
    });
    host.tap(10, 10);
    EXPECT_EQ(underHits, 2);  // the began fell through, and the ended found only "under"
}
