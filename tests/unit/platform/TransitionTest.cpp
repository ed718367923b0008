/*
 * Checks the easing curves on their own, then the transitions that move an object's properties as
 * a HeadlessHost's clock is advanced. Nothing runs in real time: a transition is started with its
 * parameters, the host is advanced, and the properties and the count of completions are read
 * between steps.
 */
#include <gtest/gtest.h>

#include "platform/display/Shapes.h"
#include "platform/headless/HeadlessHost.h"

using namespace platform;

TEST(Easing, EndPointsAndOvershoot) {
    for (Easing e : {Easing::Linear, Easing::InQuad, Easing::OutQuad, Easing::InOutQuad, Easing::OutExpo,
                     Easing::InOutExpo, Easing::OutBack}) {
        EXPECT_NEAR(ease(e, 0), 0, 1e-9) << static_cast<int>(e);
        EXPECT_NEAR(ease(e, 1), 1, 1e-9) << static_cast<int>(e);
    }
    // Sampling 101 points finds the overshoot: the curve must pass its end value by more than 0.05
    // and still finish at 1.
    double peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, ease(Easing::OutBack, i / 100.0));
    EXPECT_GT(peak, 1.05);
    EXPECT_LT(ease(Easing::OutQuad, 0.5), 0.8);
    EXPECT_GT(ease(Easing::OutQuad, 0.5), 0.5);
    EXPECT_NEAR(ease(Easing::InOutQuad, 0.5), 0.5, 1e-9);
}

TEST(Transitions, MovesOverTimeAndCompletesOnce) {
    HeadlessHost host;
    auto r = std::make_shared<Rect>(10, 10);
    host.stage.insert(r);
    int done = 0;
    TransitionParams p;
    p.time = 400;
    p.x = 200;
    p.alpha = 0;
    p.onComplete = [&] { ++done; };
    host.transitions.to(r, p);
    host.advance(200);
    // Half of the 400 has passed, so x should be near 100; the margin of 20 avoids depending on
    // the exact frame.
    EXPECT_GT(r->x, 80);
    EXPECT_LT(r->x, 120);
    host.advance(300);
    // The clock is now at 500, past the end, and the values must equal the targets exactly, with
    // no second completion.
    EXPECT_EQ(r->x, 200);
    EXPECT_EQ(r->alpha, 0);
    EXPECT_EQ(done, 1);
}

TEST(Transitions, ZeroTimeCompletesOnTheNextFrame) {
    HeadlessHost host;
    host.advance(5);  // between two frames
    auto r = std::make_shared<Rect>(10, 10);
    host.stage.insert(r);
    int done = 0;
    TransitionParams p;
    p.time = 0;
    p.y = 50;
    p.onComplete = [&] { ++done; };
    host.transitions.to(r, p);
    // Even with no duration, the callback must not run inside the call that starts the transition.
    EXPECT_EQ(done, 0);
    host.advance(RunLoop::kFramePeriod);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(r->y, 50);
}

TEST(Transitions, DelayCancelAndRemovedObjects) {
    HeadlessHost host;
    auto a = std::make_shared<Rect>(10, 10), b = std::make_shared<Rect>(10, 10),
         c = std::make_shared<Rect>(10, 10);
    for (auto& o : {a, b, c}) host.stage.insert(o);
    int completes = 0;
    // All three transitions share one counter, so the final count of 1 means that neither the
    // cancelled one nor the one whose object was removed reported completion.
    auto make = [&](double delay) {
        TransitionParams p;
        p.time = 100;
        p.delay = delay;
        p.x = 100;
        p.onComplete = [&] { ++completes; };
        return p;
    };
    host.transitions.to(a, make(500));
    auto hb = host.transitions.to(b, make(0));
    host.transitions.to(c, make(0));
    host.advance(50);
    host.transitions.cancel(hb);
    c->removeSelf();
    host.advance(300);
    EXPECT_EQ(a->x, 0);  // still waiting out its delay
    EXPECT_LT(b->x, 100);
    // The clock goes from 350 to 750, past the 600 at which a ends after its delay of 500 and its
    // run of 100.
    host.advance(400);
    EXPECT_EQ(a->x, 100);
    EXPECT_EQ(completes, 1);
}
