// The unread badges' pulse: the same scales, frame by frame, as a pulse of transitions started by a
// timer at every beat; no frames while the badge is not seen, and back in step with the beat when it
// is seen again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/display/Transitions.h"
#include "shell/kit/BadgePulse.h"

namespace {

using platform::RunLoop;

// The pulse as transitions drive it: at every beat from a second after it starts, a shrink to 0.8
// in 500 ms and, once it completes, a growth back to 1 in 500 ms.
void transitionPulse(RunLoop& loop, platform::Transitions& transitions,
                     const std::shared_ptr<platform::Group>& badge) {
    auto scaleTo = [&transitions](const std::shared_ptr<platform::Group>& b, double scale,
                                  std::function<void()> done) {
        platform::TransitionParams p;
        p.time = 500;
        p.xScale = p.yScale = scale;
        p.easing = platform::Easing::InOutQuad;
        p.onComplete = std::move(done);
        transitions.to(b, std::move(p));
    };
    loop.after(
        1000,
        [badge, scaleTo](int, platform::TimerHandle) {
            scaleTo(badge, 0.8, [badge, scaleTo] { scaleTo(badge, 1, {}); });
        },
        platform::TimerOptions{.iterations = 0});
}

// One frame after each frame of the loop's grid, up to `until`: the times at which the scale set by
// the last frame is read.
std::vector<double> samples(double from, double until) {
    std::vector<double> times;
    for (int k = 0; k * RunLoop::kFramePeriod + 1 < until; ++k) {
        const double t = k * RunLoop::kFramePeriod + 1;
        if (t >= from) times.push_back(t);
    }
    return times;
}

TEST(BadgePulse, ScalesAsATransitionPulseFrameByFrame) {
    for (double madeAt : {0.0, 5.3, 16.0, 250.0}) {
        SCOPED_TRACE(madeAt);
        RunLoop loop;
        platform::Transitions transitions(loop);
        auto pulsed = std::make_shared<platform::Group>(), reference = std::make_shared<platform::Group>();
        loop.advanceTo(madeAt);
        shell::pulseBadge(loop, pulsed, [] { return true; });
        transitionPulse(loop, transitions, reference);
        double smallest = 1;
        for (double t : samples(madeAt, madeAt + 6000)) {
            loop.advanceTo(t);
            ASSERT_NEAR(pulsed->xScale, reference->xScale, 1e-12) << "at " << t;
            EXPECT_EQ(pulsed->yScale, pulsed->xScale);
            smallest = std::min(smallest, pulsed->xScale);
        }
        EXPECT_LT(smallest, 0.801);
        EXPECT_TRUE(pulsed->scalesAsImage);
    }
}

// Seen all along, the badge comes to the very same scale at the same frame of every beat (the
// renderer keeps it drawn at each scale it saw), wherever its first beat falls between two frames.
// (A beat that falls on a frame may end its shrinking on that frame or on the next, as a transition
// would: the frame's time decides.)
TEST(BadgePulse, ComesBackToTheSameScalesBeatAfterBeat) {
    constexpr int kFramesPerBeat = 60;
    for (double madeAt : {5.3, 16.0, 1234.567}) {
        SCOPED_TRACE(madeAt);
        RunLoop loop;
        auto badge = std::make_shared<platform::Group>();
        loop.advanceTo(madeAt);
        shell::pulseBadge(loop, badge, [] { return true; });
        std::vector<double> scales;
        for (double t : samples(madeAt + 2000, madeAt + 8000)) {
            loop.advanceTo(t);
            scales.push_back(badge->xScale);
        }
        ASSERT_GT(scales.size(), 4u * kFramesPerBeat);
        int distinct = 0;
        for (size_t i = 0; i + kFramesPerBeat < scales.size(); ++i) {
            ASSERT_EQ(scales[i], scales[i + kFramesPerBeat]) << "frame " << i;
            distinct += i < kFramesPerBeat &&
                        std::count(scales.begin(), scales.begin() + static_cast<long>(i), scales[i]) == 0;
        }
        EXPECT_GT(distinct, kFramesPerBeat / 2) << "the badge pulses";
    }
}

// A badge hidden for a while (its loop has nothing else to do) runs no frames then; once seen it
// has the scale a badge seen all along has, within what one frame of the growing half's start
// makes, and exactly from the growing half of the next beat on.
TEST(BadgePulse, NotSeenItRunsNoFramesAndTakesUpTheBeat) {
    struct Case {
        const char* name;
        double hideAt, showAt;
    };
    const Case cases[] = {
        {"hidden while shrinking, shown while growing", 1200, 1700},
        {"hidden while growing, shown on a beat", 2650, 4000},
        {"hidden for several beats, shown while shrinking", 1400, 5310},
        {"hidden before the first beat", 0, 2100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunLoop seenLoop, hiddenLoop;
        auto always = std::make_shared<platform::Group>(), sometimes = std::make_shared<platform::Group>();
        bool seen = c.hideAt > 0;
        shell::pulseBadge(seenLoop, always, [] { return true; });
        shell::pulseBadge(hiddenLoop, sometimes, [&seen] { return seen; });
        hiddenLoop.after(c.hideAt, [&seen] { seen = false; });
        hiddenLoop.after(c.showAt, [&seen] { seen = true; });

        int64_t framesWhileHidden = -1;
        const double exactFrom = std::ceil(c.showAt / 1000) * 1000 + 500 + RunLoop::kFramePeriod;
        for (double t : samples(0, c.showAt + 3000)) {
            seenLoop.advanceTo(t);
            hiddenLoop.advanceTo(t);
            if (t > c.hideAt + RunLoop::kFramePeriod && framesWhileHidden < 0)
                framesWhileHidden = hiddenLoop.framesRun();
            if (t < c.showAt && t > c.hideAt + RunLoop::kFramePeriod) {
                EXPECT_EQ(hiddenLoop.framesRun(), framesWhileHidden) << "at " << t;
            }
            if (t < c.showAt + RunLoop::kFramePeriod) continue;
            if (t < exactFrom) {
                EXPECT_NEAR(sometimes->xScale, always->xScale, 0.015) << "at " << t;
            } else {
                ASSERT_NEAR(sometimes->xScale, always->xScale, 1e-12) << "at " << t;
            }
        }
    }
}

}  // namespace
