#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <vector>

#include "platform/core/Life.h"

namespace platform {

struct TimerHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    friend bool operator==(TimerHandle, TimerHandle) = default;
};

using ListenerId = uint64_t;

struct TimerOptions {
    int iterations = 1;   // 1: one-shot; N: at most N ticks; 0: until cancelled
    Watch owner;          // the timer does nothing once its owner is gone
    bool paused = false;  // created paused; resume() starts the countdown
    // Whether a tick would do anything. While it says no, the ticks are passed over without calling
    // back and wake no sleeping host; they keep their times and count among the ticks. It must be
    // cheap and change only as a frame listener's may (see addFrameListener): the next tick after
    // such a change runs (a tick due at the very time of the change counts as passed before it).
    std::function<bool()> hasWork;
};

// The single-threaded run loop. Everything (frames, timers, posted events) runs in time order from
// advanceTo(); the desktop host calls it with real time, the headless host with a virtual clock.
class RunLoop {
  public:
    static constexpr double kFramePeriod = 1000.0 / 60.0;

    using FrameFn = std::function<void(double now)>;
    using TimerFn = std::function<void(int count, TimerHandle self)>;

    explicit RunLoop(double startMs = 0);
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Milliseconds of the platform clock.
    double now() const { return now_; }
    // Frame instants passed, those passed over with nothing to do included (they keep their times).
    int64_t frameCount() const { return frames_; }
    // Frames that ran: hooks and listeners called. A loop with nothing to do runs none.
    int64_t framesRun() const { return framesRun_; }

    // Runs, in time order, every timer, posted event and frame due up to `target`.
    void advanceTo(double target);

    // Per-frame listeners. A listener may add or remove listeners, itself included, during a frame;
    // listeners added during a frame first run on the next one. `hasWork`, when given, says whether
    // the listener has anything to do on a frame: it is asked as the listener's turn comes, and a
    // listener without work is passed over, nor does it keep frames running. It must be cheap and
    // change only with what the loop runs (a timer, a posted event, a frame) or with a call that
    // wakes the loop, since a sleeping host asks again only then.
    ListenerId addFrameListener(FrameFn fn, Watch owner = {}, std::function<bool()> hasWork = {});
    void removeFrameListener(ListenerId id);
    bool hasFrameListener(ListenerId id) const;

    // Systems that must run at the start of every frame, before the listeners (transitions).
    // `active` says whether the hook has work to do; a frame without listeners and without an
    // active hook does nothing, and the loop passes over it without running the hooks.
    // A hook whose owner is gone neither runs nor counts as active.
    void addFrameHook(FrameFn fn, std::function<bool()> active = {}, Watch owner = {});

    // Whether the next frame has work to do: a listener with work, or an active hook.
    bool wantsFrames() const;
    // The time at which something must run next: the next frame while frames are wanted, else the
    // next timer or posted event; infinity when nothing is pending. A host that sleeps until then
    // misses nothing.
    double nextDue();
    // The time of the next timer or posted event, the frames left aside; infinity when none is pending.
    double nextScheduled();
    // Called whenever something is scheduled that may be due before the time nextDue() last gave
    // (a timer, a posted event, a frame listener, a hook that became active): a sleeping host wakes
    // and asks again. Hooks call wake() themselves when they become active.
    void setWakeHandler(std::function<void()> fn) { wake_ = std::move(fn); }
    void wake() const {
        if (wake_) wake_();
    }

    // For a host on real time, its clock (in the loop's milliseconds). A loop with nothing to do is
    // left at the time it was last advanced to, which lies in the past while the host sleeps: what
    // is posted from outside the loop's own callbacks (a reply, a native event) then comes in at the
    // host's clock, and catchUp() runs what is due by the clock, so that input dispatched after it
    // sees the time it comes at. Timers keep counting from now(), as their callers reckon. Without a
    // clock, posted events keep to the loop's own time too.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    void catchUp();

    // Timers: the callback gets its 1-based tick count and its own handle.
    TimerHandle after(double delayMs, TimerFn fn, TimerOptions options = {});
    TimerHandle after(double delayMs, std::function<void()> fn, Watch owner = {});
    void cancel(TimerHandle handle);
    void pause(TimerHandle handle);
    void resume(TimerHandle handle);
    bool isPending(TimerHandle handle) const;

    // Runs fn on the loop after delayMs (0: as soon as the loop runs again), unless its owner is gone.
    // Network replies and native events come in this way, never straight into a screen.
    void post(std::function<void()> fn, double delayMs = 0, Watch owner = {});

    // Wall clock in epoch seconds: a base set by the host plus the platform clock.
    void setWallClockBase(double epochSeconds) { wallBase_ = epochSeconds; }
    double wallSeconds() const { return wallBase_ + now_ / 1000.0; }
    std::mt19937& random() { return rng_; }
    void seed(uint32_t s) { rng_.seed(s); }

  private:
    struct Timer {
        double delay = 0;
        double due = 0;
        double remaining = 0;
        int iterations = 1;
        int count = 0;
        bool paused = false;
        bool cancelled = false;
        bool dormant = false;  // out of the queue while it has no work
        uint64_t generation = 0;
        Watch owner;
        TimerFn fn;
        std::function<bool()> hasWork;
    };
    struct Item {
        double time;
        uint64_t seq;
        uint64_t timerId;  // 0 for a posted event
        uint64_t generation;
        bool operator>(const Item& o) const { return time != o.time ? time > o.time : seq > o.seq; }
    };
    struct Posted {
        std::function<void()> fn;
        Watch owner;
    };
    struct Listener {
        ListenerId id;
        // Kept where it was made: a listener runs from there, and what removes it while it runs
        // (itself, or another listener of a frame it runs within) leaves it to the end of the frame.
        std::unique_ptr<FrameFn> fn;
        Watch owner;
        std::function<bool()> hasWork;
        bool wanted() const { return owner.alive() && (!hasWork || hasWork()); }
    };

    struct Hook {
        FrameFn fn;
        std::function<bool()> active;
        Watch owner;
        bool wanted() const { return owner.alive() && (!active || active()); }
    };

    void schedule(uint64_t timerId, Timer& t);
    void runTimer(uint64_t id, uint64_t generation);
    void runFrame();
    void dropStale();
    // Takes the listeners out; during a frame their callbacks are kept until the outermost frame
    // ends, since one of them may be running.
    template <class Pred>
    void eraseListeners(Pred pred);
    // Puts the timer at the top of the queue to sleep while it has no work, and back in the queue,
    // at its next tick after now, once it has.
    void settleTimers();
    // The time a posted event's delay counts from: the loop's, or the host's clock outside the
    // loop's callbacks.
    double postBase() const;

    double now_ = 0;
    double nextFrame_ = 0;
    int64_t frames_ = 0;
    int64_t framesRun_ = 0;
    uint64_t nextSeq_ = 1;
    uint64_t nextId_ = 1;
    double wallBase_ = 0;
    std::mt19937 rng_{12345};
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue_;
    std::map<uint64_t, Timer> timers_;
    std::vector<uint64_t> dormant_;
    std::map<uint64_t, Posted> posted_;
    std::vector<Listener> listeners_;   // in the order of their ids
    std::vector<ListenerId> spareIds_;  // the buffer of a frame's snapshot of listener ids
    std::vector<std::unique_ptr<FrameFn>> removedDuringFrame_;
    int framesRunning_ = 0;        // frames under way: more than one for a frame run from within a listener
    mutable size_t wantedAt_ = 0;  // where wantsFrames() last found a listener with work
    std::vector<Hook> hooks_;
    std::function<void()> wake_;
    std::function<double()> clock_;
    bool advancing_ = false;
};

}  // namespace platform
