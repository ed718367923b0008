/*
 * Runs timers, posted calls and frames in time order on one clock, in milliseconds. Timers and
 * posts share a queue; an item with timerId 0 is a post, whose function waits in posted_ under its
 * sequence number. advanceTo() moves now_ towards a target and runs whichever is due first, queue
 * item or frame. A cancelled or paused timer leaves its item in the queue, where a missing timer
 * or an outdated generation marks it stale. Timers that report no work sleep in dormant_ until
 * settleTimers() finds work for them.
 */
#include "platform/core/RunLoop.h"

#include <algorithm>
#include <cmath>

namespace platform {

RunLoop::RunLoop(double startMs) : now_(startMs), nextFrame_(startMs) {}

// Drops stale queue entries (cancelled, paused or rescheduled timers) from the top.
void RunLoop::dropStale() {
    while (!queue_.empty()) {
        const Item& top = queue_.top();
        // A post has no generation to check, so it is never stale.
        if (top.timerId == 0) break;
        auto it = timers_.find(top.timerId);
        if (it != timers_.end() && it->second.generation == top.generation && !it->second.paused &&
            !it->second.cancelled)
            break;
        queue_.pop();
    }
}

// Wakes or drops sleeping timers first, then puts idle ones at the top of the queue to sleep,
// until the top is an item to run or the queue is empty.
void RunLoop::settleTimers() {
    // Back to the queue: the ticks it slept through, and one due now, had nothing to do.
    std::erase_if(dormant_, [this](uint64_t id) {
        auto it = timers_.find(id);
        // The timer was cancelled, or pause() cleared its dormant mark: only the list entry goes.
        if (it == timers_.end() || !it->second.dormant) return true;
        Timer& t = it->second;
        if (!t.owner.alive()) {
            timers_.erase(it);
            return true;
        }
        if (!t.hasWork()) return false;
        t.dormant = false;
        // With due 100, delay 50 and now 220, the ticks at 100, 150 and 200 are counted without a
        // call, and due becomes 250.
        while (t.due <= now_ && t.delay > 0) {
            ++t.count;
            // A timer whose last tick passes while it sleeps ends without a call.
            if (t.iterations != 0 && t.count >= t.iterations) {
                timers_.erase(it);
                return true;
            }
            t.due += t.delay;
        }
        // Only a timer without delay can still be behind, as the loop above skips it.
        if (t.due < now_) t.due = now_;
        schedule(id, t);
        return true;
    });
    while (true) {
        dropStale();
        if (queue_.empty() || queue_.top().timerId == 0) return;
        const uint64_t id = queue_.top().timerId;
        Timer& t = timers_.at(id);
        // A timer with a dead owner stays queued, so that runTimer() erases it when due.
        if (!t.hasWork || !t.owner.alive() || t.hasWork()) return;
        queue_.pop();
        t.dormant = true;
        ++t.generation;
        dormant_.push_back(id);
    }
}

void RunLoop::advanceTo(double target) {
    // A callback may call this again; only the outermost call clears the flag, which catchUp() and
    // postBase() read.
    const bool outer = !advancing_;
    advancing_ = true;
    while (true) {
        settleTimers();
        const double nextItem = queue_.empty() ? INFINITY : queue_.top().time;
        // Frames with nothing to do are counted, on the same times, without running.
        if (!wantsFrames()) {
            // Stops short of the next item even when a frame falls at the same time, because that
            // item may give the frame something to do.
            while (nextFrame_ < nextItem && nextFrame_ <= target) {
                now_ = std::max(now_, nextFrame_);
                ++frames_;
                nextFrame_ = now_ + kFramePeriod;
            }
        }
        const double next = std::min(nextItem, nextFrame_);
        if (next > target) break;
        now_ = std::max(now_, next);
        // On a tie the queue item runs first, so the frame sees its effects.
        if (nextItem <= nextFrame_) {
            Item item = queue_.top();
            queue_.pop();
            if (item.timerId != 0) {
                runTimer(item.timerId, item.generation);
            } else {
                auto it = posted_.find(item.seq);
                if (it == posted_.end()) continue;
                // Taken out of the map before the call, since the function may post again.
                Posted p = std::move(it->second);
                posted_.erase(it);
                if (p.owner.alive()) p.fn();
            }
        } else {
            runFrame();
        }
    }
    // Time reaches the target even if nothing ran; max keeps it from going back after a nested
    // call went further.
    now_ = std::max(now_, target);
    if (outer) advancing_ = false;
}

void RunLoop::catchUp() {
    if (clock_ && !advancing_) advanceTo(clock_());
}

double RunLoop::postBase() const {
    // Between advances now_ may lag behind the clock, so a delay counts from the clock; within a
    // callback it counts from the loop's own time.
    return clock_ && !advancing_ ? std::max(now_, clock_()) : now_;
}

template <class Pred>
void RunLoop::eraseListeners(Pred pred) {
    std::erase_if(listeners_, [this, &pred](Listener& l) {
        if (!pred(l)) return false;
        // The function being removed may be the one running, so it is kept until the outermost
        // frame ends.
        if (framesRunning_ > 0) removedDuringFrame_.push_back(std::move(l.fn));
        return true;
    });
}

void RunLoop::runFrame() {
    ++frames_;
    ++framesRun_;
    ++framesRunning_;
    nextFrame_ = now_ + kFramePeriod;
    std::erase_if(hooks_, [](const Hook& h) { return !h.owner.alive(); });
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].owner.alive()) hooks_[i].fn(now_);
    }
    // Snapshot the ids: listeners added now start next frame; removed ones are skipped. The
    // snapshot's buffer is kept for the next frame (a frame run from within a listener makes its own).
    std::vector<ListenerId> ids;
    ids.swap(spareIds_);
    for (auto& l : listeners_) ids.push_back(l.id);
    for (ListenerId id : ids) {
        // The listeners are in the order of their ids: each is added at the end with a larger one.
        auto it = std::lower_bound(listeners_.begin(), listeners_.end(), id,
                                   [](const Listener& l, ListenerId v) { return l.id < v; });
        // lower_bound stops at the first id not below this one; another id there means the
        // listener was removed during this frame.
        if (it == listeners_.end() || it->id != id) continue;
        if (!it->owner.alive()) {
            eraseListeners([id](const Listener& l) { return l.id == id; });
            continue;
        }
        if (it->hasWork && !it->hasWork()) continue;
        // Called where it is kept: removing the listener while it runs keeps it until the frame ends.
        FrameFn& fn = *it->fn;
        fn(now_);
    }
    ids.clear();
    if (spareIds_.capacity() < ids.capacity()) spareIds_.swap(ids);
    // A nested frame must not free these: the outer frame may still be inside one of them.
    if (--framesRunning_ == 0) removedDuringFrame_.clear();
}

ListenerId RunLoop::addFrameListener(FrameFn fn, Watch owner, std::function<bool()> hasWork) {
    // Listeners whose owner is gone would otherwise wait for a frame to be dropped.
    eraseListeners([](const Listener& l) { return !l.owner.alive(); });
    ListenerId id = nextId_++;
    listeners_.push_back(
        {id, std::make_unique<FrameFn>(std::move(fn)), std::move(owner), std::move(hasWork)});
    wake();
    return id;
}

void RunLoop::removeFrameListener(ListenerId id) {
    eraseListeners([id](const Listener& l) { return l.id == id; });
}

bool RunLoop::hasFrameListener(ListenerId id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.id == id; });
}

void RunLoop::addFrameHook(FrameFn fn, std::function<bool()> active, Watch owner) {
    hooks_.push_back(Hook{std::move(fn), std::move(active), std::move(owner)});
    wake();
}

bool RunLoop::wantsFrames() const {
    // The listener found with work last time is asked first: while something moves, it mostly
    // still has work, and the others need not be asked.
    const size_t hinted = wantedAt_;
    // Removals can leave the hint past the end, hence the bound check.
    if (hinted < listeners_.size() && listeners_[hinted].wanted()) return true;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (i != hinted && listeners_[i].wanted()) {
            wantedAt_ = i;
            return true;
        }
    }
    return std::any_of(hooks_.begin(), hooks_.end(), [](const Hook& h) { return h.wanted(); });
}

double RunLoop::nextDue() {
    return wantsFrames() ? nextFrame_ : nextScheduled();
}

double RunLoop::nextScheduled() {
    // Settling first keeps a stale or idle timer from setting the time returned.
    settleTimers();
    return queue_.empty() ? INFINITY : queue_.top().time;
}

TimerHandle RunLoop::after(double delayMs, TimerFn fn, TimerOptions options) {
    uint64_t id = nextId_++;
    Timer& t = timers_[id];
    t.delay = std::max(0.0, delayMs);
    // 0 repeats without limit, and a negative count is treated the same.
    t.iterations = std::max(0, options.iterations);
    t.owner = std::move(options.owner);
    t.fn = std::move(fn);
    t.paused = options.paused;
    t.hasWork = std::move(options.hasWork);
    // A timer created paused has its whole delay left when resumed.
    t.remaining = t.delay;
    if (!t.paused) {
        t.due = now_ + t.delay;
        schedule(id, t);
        wake();
    }
    return TimerHandle{id};
}

TimerHandle RunLoop::after(double delayMs, std::function<void()> fn, Watch owner) {
    return after(
        delayMs, [fn = std::move(fn)](int, TimerHandle) { fn(); }, TimerOptions{1, std::move(owner), false});
}

void RunLoop::schedule(uint64_t timerId, Timer& t) {
    // The new generation outdates earlier items, so a timer has at most one valid item in the
    // queue.
    ++t.generation;
    queue_.push(Item{t.due, nextSeq_++, timerId, t.generation});
}

void RunLoop::runTimer(uint64_t id, uint64_t generation) {
    auto it = timers_.find(id);
    if (it == timers_.end() || it->second.generation != generation) return;
    Timer& t = it->second;
    if (!t.owner.alive()) {
        timers_.erase(it);
        return;
    }
    const int count = ++t.count;
    const bool last = t.iterations != 0 && count >= t.iterations;
    TimerFn fn = t.fn;  // the callback may cancel the timer, which erases it
    // The next tick is queued before the callback, which can therefore cancel or pause it. It is
    // counted from the due time, not from now_, so late runs do not add up to drift.
    if (!last) {
        t.due += t.delay;
        if (t.delay == 0) t.due = now_;
        schedule(id, t);
    }
    fn(count, TimerHandle{id});
    // Erased by id because the callback may already have cancelled it; until then isPending()
    // still reports true.
    if (last) timers_.erase(id);
}

void RunLoop::cancel(TimerHandle handle) {
    auto it = timers_.find(handle.id);
    if (it == timers_.end()) return;
    timers_.erase(it);
}

void RunLoop::pause(TimerHandle handle) {
    auto it = timers_.find(handle.id);
    if (it == timers_.end() || it->second.paused) return;
    it->second.paused = true;
    it->second.dormant = false;
    // Due at 300 and paused at 220, it keeps 80; resumed at 500, it is due at 580.
    it->second.remaining = std::max(0.0, it->second.due - now_);
    ++it->second.generation;
}

void RunLoop::resume(TimerHandle handle) {
    auto it = timers_.find(handle.id);
    if (it == timers_.end() || !it->second.paused) return;
    it->second.paused = false;
    it->second.due = now_ + it->second.remaining;
    schedule(handle.id, it->second);
    wake();
}

bool RunLoop::isPending(TimerHandle handle) const {
    return timers_.count(handle.id) != 0;
}

void RunLoop::post(std::function<void()> fn, double delayMs, Watch owner) {
    uint64_t seq = nextSeq_++;
    posted_[seq] = Posted{std::move(fn), std::move(owner)};
    // The sequence number is also the key into posted_, and the owner is checked only when the
    // call comes due.
    queue_.push(Item{postBase() + std::max(0.0, delayMs), seq, 0, 0});
    wake();
}

}  // namespace platform
