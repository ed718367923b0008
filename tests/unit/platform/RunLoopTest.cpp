#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Keys.h"
#include "platform/core/LocalTime.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Shapes.h"
#include "platform/display/Transitions.h"

using namespace platform;

struct TimerCase {
    const char* name;
    double delay;
    int iterations;
    double runFor;
    int cancelAtTick;  // 0: never
    std::vector<double> expectedTimes;
};

class TimerCounts : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerCounts, FiresAtTheRightTimesAndStops) {
    const auto& c = GetParam();
    RunLoop loop;
    std::vector<double> times;
    std::vector<int> counts;
    loop.after(
        c.delay,
        [&](int count, TimerHandle self) {
            times.push_back(loop.now());
            counts.push_back(count);
            if (count == c.cancelAtTick) loop.cancel(self);
        },
        TimerOptions{c.iterations});
    loop.advanceTo(c.runFor);
    EXPECT_EQ(times, c.expectedTimes);
    for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], static_cast<int>(i + 1));
}

INSTANTIATE_TEST_SUITE_P(Table, TimerCounts,
                         ::testing::Values(TimerCase{"oneShot", 100, 1, 1000, 0, {100}},
                                           TimerCase{"threeTicks", 1000, 3, 10000, 0, {1000, 2000, 3000}},
                                           TimerCase{
                                               "untilCancelled", 250, 0, 1000, 0, {250, 500, 750, 1000}},
                                           TimerCase{"cancelInsideSecondTick", 100, 0, 1000, 2, {100, 200}},
                                           TimerCase{"cancelOneShotInside", 100, 1, 1000, 1, {100}},
                                           TimerCase{"notYetDue", 500, 1, 499, 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunLoop, CancelOfFinishedOrUnknownTimerIsHarmless) {
    RunLoop loop;
    int fired = 0;
    auto h = loop.after(10, [&] { ++fired; });
    loop.advanceTo(100);
    loop.cancel(h);
    loop.cancel(TimerHandle{});
    loop.cancel(TimerHandle{9999});
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(loop.isPending(h));
}

TEST(RunLoop, PauseKeepsTheRemainingTime) {
    RunLoop loop;
    double firedAt = -1;
    auto h = loop.after(1000, [&] { firedAt = loop.now(); });
    loop.advanceTo(400);
    loop.pause(h);
    loop.advanceTo(5000);
    EXPECT_EQ(firedAt, -1);
    loop.resume(h);
    loop.advanceTo(10000);
    EXPECT_DOUBLE_EQ(firedAt, 5600);
}

TEST(RunLoop, TimerCreatedPausedWaitsForResume) {
    RunLoop loop;
    int fired = 0;
    auto h = loop.after(
        100, [&](int, TimerHandle) { ++fired; }, TimerOptions{1, {}, true});
    loop.advanceTo(1000);
    EXPECT_EQ(fired, 0);
    loop.resume(h);
    loop.advanceTo(1100);
    EXPECT_EQ(fired, 1);
}

TEST(RunLoop, TimerOfADeadOwnerDoesNotFire) {
    RunLoop loop;
    int fired = 0;
    {
        LifeToken owner;
        loop.after(
            100, [&] { ++fired; }, owner.watch());
    }
    LifeToken living;
    loop.after(
        100, [&] { fired += 10; }, living.watch());
    loop.advanceTo(1000);
    EXPECT_EQ(fired, 10);
}

TEST(RunLoop, FramesRunSixtyTimesASecond) {
    RunLoop loop;
    int frames = 0;
    loop.addFrameListener([&](double) { ++frames; });
    loop.advanceTo(1000);
    // frames at 0, 16.67, ..., 1000 (61 instants in a closed second)
    EXPECT_EQ(frames, 61);
}

TEST(RunLoop, ListenerRemovingItselfAndAddingAnotherDuringAFrame) {
    RunLoop loop;
    std::vector<std::string> log;
    ListenerId self = 0;
    self = loop.addFrameListener([&](double) {
        log.push_back("self");
        loop.removeFrameListener(self);
        loop.addFrameListener([&](double) { log.push_back("added"); });
    });
    loop.addFrameListener([&](double) { log.push_back("other"); });
    loop.advanceTo(RunLoop::kFramePeriod * 1.5);  // two frames
    EXPECT_EQ(log, (std::vector<std::string>{"self", "other", "other", "added"}));
    EXPECT_FALSE(loop.hasFrameListener(self));
}

// A listener taken out while it runs (removed by itself, or dropped with its owner when it adds
// another) still holds what it captured until its call returns; it is let go once the frame ends.
TEST(RunLoop, AListenerTakenOutWhileItRunsKeepsWhatItHoldsUntilTheFrameEnds) {
    for (const bool byOwner : {false, true}) {
        RunLoop loop;
        auto owner = std::make_unique<LifeToken>();
        auto held = std::make_shared<std::string>("held");
        std::weak_ptr<std::string> watched = held;
        bool heldAfterRemoval = false;
        ListenerId self = 0;
        self = loop.addFrameListener(
            [&, held = std::move(held)](double) {
                if (byOwner) {
                    owner.reset();
                    loop.addFrameListener([](double) {});
                } else {
                    loop.removeFrameListener(self);
                }
                heldAfterRemoval = !watched.expired() && *held == "held";
            },
            owner->watch());
        loop.advanceTo(0);
        EXPECT_TRUE(heldAfterRemoval) << (byOwner ? "owner gone" : "removed itself");
        EXPECT_TRUE(watched.expired()) << (byOwner ? "owner gone" : "removed itself");
        EXPECT_FALSE(loop.hasFrameListener(self));
    }
}

// A listener removed during a frame by another is skipped if its turn has not come; the others run
// in the order they were added, whichever is removed.
TEST(RunLoop, AListenerRemovedByAnotherDuringAFrameIsSkipped) {
    struct Case {
        int removed;  // which of the four the second listener removes
        std::vector<std::string> firstFrame;
    };
    const Case cases[] = {
        {0, {"0", "1", "2", "3"}},
        {2, {"0", "1", "3"}},
        {3, {"0", "1", "2"}},
    };
    for (const auto& c : cases) {
        RunLoop loop;
        std::vector<std::string> log;
        std::vector<ListenerId> ids;
        for (int i = 0; i < 4; ++i) {
            ids.push_back(loop.addFrameListener([&, i](double) {
                log.push_back(std::to_string(i));
                if (i == 1 && loop.hasFrameListener(ids[c.removed])) loop.removeFrameListener(ids[c.removed]);
            }));
        }
        loop.advanceTo(0);
        EXPECT_EQ(log, c.firstFrame) << "removing " << c.removed;
        log.clear();
        loop.advanceTo(RunLoop::kFramePeriod);
        std::vector<std::string> second = {"0", "1", "2", "3"};
        second.erase(second.begin() + c.removed);
        EXPECT_EQ(log, second) << "removing " << c.removed;
    }
}

// Whether frames are wanted follows the work of every listener, whichever had work last, and a
// removed listener counts no more.
TEST(RunLoop, FramesAreWantedWhileAnyListenerHasWork) {
    RunLoop loop;
    bool work[3] = {false, false, false};
    ListenerId ids[3];
    for (int i = 0; i < 3; ++i)
        ids[i] = loop.addFrameListener([](double) {}, {}, [&work, i] { return work[i]; });
    struct Step {
        const char* what;
        std::function<void()> change;
        bool wanted;
    };
    const Step steps[] = {
        {"none has work", [] {}, false},
        {"the last", [&] { work[2] = true; }, true},
        {"the first too", [&] { work[0] = true; }, true},
        {"the last no more", [&] { work[2] = false; }, true},
        {"none again", [&] { work[0] = false; }, false},
        {"the middle", [&] { work[1] = true; }, true},
        {"the middle removed", [&] { loop.removeFrameListener(ids[1]); }, false},
        {"the last again", [&] { work[2] = true; }, true},
        {"the first removed", [&] { loop.removeFrameListener(ids[0]); }, true},
        {"the last removed", [&] { loop.removeFrameListener(ids[2]); }, false},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(loop.wantsFrames(), step.wanted) << step.what;
        const int64_t before = loop.framesRun();
        loop.advanceTo(loop.now() + RunLoop::kFramePeriod);
        EXPECT_EQ(loop.framesRun() > before, step.wanted) << step.what;
    }
}

// A loop with nothing to do in its frames passes over them; a listener that a timer adds later
// runs on the very frame times of a loop that was busy all along.
TEST(RunLoop, IdleFramesKeepTheirTimesAndCount) {
    auto frameTimes = [](bool busyFromStart) {
        RunLoop loop;
        std::vector<double> times;
        if (busyFromStart) loop.addFrameListener([](double) {});
        loop.after(500, [&] { loop.addFrameListener([&](double now) { times.push_back(now); }); });
        loop.advanceTo(700);
        return std::make_pair(times, loop.frameCount());
    };
    const auto busy = frameTimes(true), idle = frameTimes(false);
    ASSERT_FALSE(idle.first.empty());
    EXPECT_EQ(idle.first, busy.first);
    EXPECT_EQ(idle.second, busy.second);
    EXPECT_GE(idle.first.front(), 500);
    EXPECT_LT(idle.first.front(), 500 + RunLoop::kFramePeriod);
}

// What a sleeping host asks: when the next thing is due, and a call whenever something new is.
TEST(RunLoop, SaysWhenSomethingIsDueAndWakesItsHost) {
    RunLoop loop;
    Transitions transitions(loop);
    int wakes = 0;
    loop.setWakeHandler([&] { ++wakes; });
    loop.advanceTo(100);
    EXPECT_FALSE(loop.wantsFrames());
    EXPECT_EQ(loop.nextDue(), INFINITY);

    auto timer = loop.after(250, [] {});
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(loop.nextDue(), 350);
    loop.cancel(timer);
    EXPECT_EQ(loop.nextDue(), INFINITY);
    loop.post([] {}, 40);
    EXPECT_EQ(wakes, 2);
    EXPECT_EQ(loop.nextDue(), 140);
    loop.advanceTo(150);

    // A transition wants frames until it ends.
    auto square = std::make_shared<Rect>(10, 10);
    TransitionParams p;
    p.time = 50;
    p.x = 30;
    transitions.to(square, p);
    EXPECT_EQ(wakes, 3);
    EXPECT_TRUE(loop.wantsFrames());
    EXPECT_LE(loop.nextDue(), 150 + RunLoop::kFramePeriod);
    loop.advanceTo(260);
    EXPECT_EQ(square->x, 30);
    EXPECT_FALSE(loop.wantsFrames());

    // So does a frame listener, while it is there.
    const ListenerId id = loop.addFrameListener([](double) {});
    EXPECT_EQ(wakes, 4);
    EXPECT_TRUE(loop.wantsFrames());
    loop.removeFrameListener(id);
    EXPECT_FALSE(loop.wantsFrames());
}

// A listener that says it has no work is passed over and keeps no frames running; it runs on the
// very frames, at the very times, that an always-running listener checking the same condition acts
// on: the first frame after a timer, a posted event or an earlier listener of the frame gives it
// work, and none once it has none.
TEST(RunLoop, AListenerRunsOnlyOnFramesWhereItHasWork) {
    struct Case {
        const char* name;
        // Gives the listener work at 400 ms, through the loop.
        std::function<void(RunLoop&, bool& work)> giveWork;
    };
    const Case cases[] = {
        {"a timer", [](RunLoop& loop, bool& work) { loop.after(400, [&work] { work = true; }); }},
        {"a posted event", [](RunLoop& loop, bool& work) { loop.post([&work] { work = true; }, 400); }},
        {"an earlier listener of the same frame",
         [](RunLoop& loop, bool& work) {
             loop.addFrameListener([&work](double now) {
                 if (now >= 400 && now < 400 + RunLoop::kFramePeriod) work = true;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The work is three frames' worth: the listener takes it frame by frame.
        auto run = [&c](bool withPredicate) {
            RunLoop loop;
            bool work = false;
            int left = 3;
            std::vector<double> acted;
            c.giveWork(loop, work);
            auto act = [&](double now) {
                if (!work) return;
                acted.push_back(now);
                if (--left == 0) work = false;
            };
            if (withPredicate) {
                loop.addFrameListener(act, {}, [&work] { return work; });
            } else {
                loop.addFrameListener(act);
            }
            loop.advanceTo(1000);
            return acted;
        };
        const auto polled = run(false), predicated = run(true);
        ASSERT_EQ(polled.size(), 3u);
        EXPECT_EQ(predicated, polled);
    }

    // Without work, it runs no frame at all, and a sleeping host is told nothing is due.
    RunLoop loop;
    int calls = 0;
    loop.addFrameListener([&](double) { ++calls; }, {}, [] { return false; });
    loop.advanceTo(1000);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(loop.framesRun(), 0);
    EXPECT_FALSE(loop.wantsFrames());
    EXPECT_EQ(loop.nextDue(), INFINITY);
    // Frame instants are still counted on their times.
    EXPECT_EQ(loop.frameCount(), 61);
}

// A stage at rest, its transitions over and its listeners with nothing to do, runs no frame in a
// virtual minute; its timers fire on time all the same.
TEST(RunLoop, AtRestNoFrameRunsAndTimersFireOnTime) {
    RunLoop loop;
    Transitions transitions(loop);
    auto square = std::make_shared<Rect>(10, 10);
    TransitionParams finished;
    finished.time = 100;
    finished.x = 20;
    transitions.to(square, finished);
    loop.advanceTo(500);
    ASSERT_EQ(square->x, 20);
    loop.addFrameListener([](double) {}, {}, [&] { return square->x != 20; });

    const int64_t before = loop.framesRun();
    std::vector<double> fired;
    loop.after(
        7000, [&](int, TimerHandle) { fired.push_back(loop.now()); }, TimerOptions{.iterations = 0});
    loop.advanceTo(60500);
    EXPECT_EQ(loop.framesRun(), before);
    EXPECT_EQ(fired, (std::vector<double>{7500, 14500, 21500, 28500, 35500, 42500, 49500, 56500}));
    EXPECT_EQ(square->x, 20);
}

// A loop on a host's clock, asleep since 100 ms with nothing to do: a reply posted at 2 s runs at
// 2 s, not at 100 ms; a timer counts from the loop's time, as its caller reckons with now();
// catching up before input runs what is due and leaves the loop at the clock's time. Inside its own
// callbacks the loop keeps to its own time.
TEST(RunLoop, OnAHostsClockWhatComesFromOutsideCountsFromTheClock) {
    RunLoop loop;
    double clock = 0;
    loop.setClock([&clock] { return clock; });
    loop.advanceTo(100);
    clock = 2000;
    std::vector<std::pair<std::string, double>> ran;
    loop.post([&] {
        ran.emplace_back("reply", loop.now());
        loop.after(50, [&] { ran.emplace_back("timer of the reply", loop.now()); });
    });
    loop.after(1000, [&] { ran.emplace_back("timer", loop.now()); });
    EXPECT_EQ(loop.nextDue(), 1100);
    loop.catchUp();
    EXPECT_EQ(loop.now(), 2000);
    EXPECT_EQ(ran, (std::vector<std::pair<std::string, double>>{{"timer", 1100}, {"reply", 2000}}));
    loop.after(300, [&] { ran.emplace_back("timer after catching up", loop.now()); });
    clock = 2400;
    loop.advanceTo(2400);
    EXPECT_EQ(ran, (std::vector<std::pair<std::string, double>>{{"timer", 1100},
                                                                {"reply", 2000},
                                                                {"timer of the reply", 2050},
                                                                {"timer after catching up", 2300}}));
}

// A repeating timer that says when a tick has work: its ticks without work are passed over and no
// host is woken for them, and it is called at the very ticks, with the very counts, that a timer
// looking for itself acts on: the first tick after the work is given, by whatever gives it.
TEST(RunLoop, ATimerWithoutWorkSleepsAndWakesOnTheNextTickWithWork) {
    struct Case {
        const char* name;
        // Gives the timer work twice: at about 420 ms, and at about 1234 ms.
        std::function<void(RunLoop&, bool& work)> giveWork;
    };
    const Case cases[] = {
        {"posted events",
         [](RunLoop& loop, bool& work) {
             loop.post([&work] { work = true; }, 420);
             loop.post([&work] { work = true; }, 1234);
         }},
        {"frames of a listener",
         [](RunLoop& loop, bool& work) {
             loop.addFrameListener([&work](double now) {
                 for (double at : {420.0, 1234.0})
                     if (now >= at && now < at + RunLoop::kFramePeriod) work = true;
             });
         }},
        {"other timers",
         [](RunLoop& loop, bool& work) {
             loop.after(430, [&work] { work = true; });
             loop.after(1250, [&work] { work = true; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = [&c](bool withPredicate) {
            RunLoop loop;
            bool work = false;
            std::vector<std::pair<int, double>> acted;
            c.giveWork(loop, work);
            TimerOptions every{.iterations = 0};
            if (withPredicate) every.hasWork = [&work] { return work; };
            loop.after(
                100,
                [&](int count, TimerHandle) {
                    if (!work) return;
                    work = false;
                    acted.emplace_back(count, loop.now());
                },
                every);
            loop.advanceTo(2000);
            return acted;
        };
        const auto polled = run(false), predicated = run(true);
        ASSERT_EQ(polled.size(), 2u);
        EXPECT_EQ(predicated, polled);
    }

    // Without work, a sleeping host is told nothing is due; work given from outside the loop's
    // callbacks is taken at the next tick.
    RunLoop loop;
    bool work = false;
    std::vector<double> acted;
    loop.after(
        100,
        [&](int, TimerHandle) {
            acted.push_back(loop.now());
            work = false;
        },
        TimerOptions{.iterations = 0, .hasWork = [&work] { return work; }});
    loop.advanceTo(1050);
    EXPECT_EQ(loop.nextDue(), INFINITY);
    work = true;
    EXPECT_EQ(loop.nextDue(), 1100);
    loop.advanceTo(5000);
    EXPECT_EQ(acted, (std::vector<double>{1100}));
}

TEST(RunLoop, PostedEventsRunInTimeOrderAndSkipDeadOwners) {
    RunLoop loop;
    std::vector<int> order;
    LifeToken gone;
    loop.post([&] { order.push_back(3); }, 30);
    loop.post([&] { order.push_back(1); }, 10);
    loop.post([&] { order.push_back(99); }, 20, gone.watch());
    loop.post([&] { order.push_back(2); }, 20);
    gone.end();
    loop.advanceTo(100);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Keys, DispatchStopsAtTheFirstHandler) {
    Keys keys;
    std::vector<std::string> seen;
    keys.add([&](const KeyEvent& e) {
        seen.push_back("a:" + e.keyName);
        return e.keyName == "back";
    });
    keys.add([&](const KeyEvent& e) {
        seen.push_back("b:" + e.keyName);
        return false;
    });
    EXPECT_TRUE(keys.dispatch({"back", KeyPhase::Down}));
    EXPECT_FALSE(keys.dispatch({"x", KeyPhase::Down}));
    EXPECT_EQ(seen, (std::vector<std::string>{"a:back", "a:x", "b:x"}));
}

TEST(LocalTime, DaylightSavingDaysInParis) {
    // 23:59:59 local on a summer and a winter day, and back.
    struct Case {
        int y, m, d;
        int64_t expected;
    } cases[] = {{2026, 7, 14, 1784066399}, {2026, 12, 27, 1798412399}, {2026, 3, 29, 1774821599}};
    for (auto c : cases) {
        int64_t e = localEpoch(c.y, c.m, c.d, 23, 59, 59);
        EXPECT_EQ(e, c.expected) << c.y << "-" << c.m << "-" << c.d;
        auto back = toLocal(e);
        EXPECT_EQ(back.day, c.d);
        EXPECT_EQ(back.hour, 23);
        EXPECT_EQ(back.second, 59);
    }
}

TEST(LocalTime, CalendarDays) {
    struct Case {
        int y, m, d;
        bool real;
    } cases[] = {{2024, 2, 29, true},  {2026, 2, 29, false}, {1900, 2, 29, false},
                 {2000, 2, 29, true},  {2026, 4, 31, false}, {2026, 12, 31, true},
                 {2026, 13, 1, false}, {2026, 0, 1, false},  {2026, 1, 0, false}};
    for (auto c : cases) EXPECT_EQ(isCalendarDay(c.y, c.m, c.d), c.real) << c.y << "-" << c.m << "-" << c.d;
}
