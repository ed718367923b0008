/*
 * Animates fields of display objects towards target values, driven by a frame hook on the run
 * loop. to() queues a transition; frame() reads the start values once the delay is over, writes
 * eased values in each frame and drops the entry at the end. Objects are held weakly, so a
 * transition does not keep one alive, and it ends without onComplete if its object is removed or
 * it is cancelled.
 */
#include "platform/display/Transitions.h"

#include <algorithm>
#include <cmath>

namespace platform {

double ease(Easing easing, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::InQuad:
            return t * t;
        case Easing::OutQuad:
            return t * (2 - t);
        case Easing::InOutQuad:
            // Two parabolas that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Easing::OutExpo:
            // The formula reaches only about 0.999 at t = 1, so the end is set exactly.
            return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
        case Easing::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Easing::OutBack: {
            const double s = 1.70158;
            const double u = t - 1;
            // Goes past the target before settling: t = 0.5 gives about 1.088.
            return u * u * ((s + 1) * u + s) + 1;
        }
    }
    return t;
}

Transitions::Transitions(RunLoop& loop) : loop_(loop) {
    // The hook captures this, so the object must outlive the loop's calls to it.
    loop_.addFrameHook([this](double now) { frame(now); }, [this] { return !running_.empty(); });
}

TransitionHandle Transitions::to(const ObjectRef& object, TransitionParams params) {
    if (!object) return {};
    Running r{};
    r.id = nextId_++;
    r.object = object;
    r.life = object->watch();
    r.start = loop_.now() + std::max(0.0, params.delay);
    r.params = std::move(params);
    running_.push_back(std::move(r));
    loop_.wake();
    return TransitionHandle{running_.back().id};
}

void Transitions::cancel(TransitionHandle handle) {
    std::erase_if(running_, [&](const Running& r) { return r.id == handle.id; });
}

void Transitions::cancelAll(const DisplayObject* object) {
    std::erase_if(running_, [&](const Running& r) {
        auto o = r.object.lock();
        // Entries whose object is already gone are swept out as well.
        return !o || o.get() == object;
    });
}

bool Transitions::isRunning(TransitionHandle handle) const {
    return std::any_of(running_.begin(), running_.end(), [&](const Running& r) { return r.id == handle.id; });
}

void Transitions::apply(Running& r, DisplayObject& o, double k) {
    const auto& p = r.params;
    auto lerp = [k](double a, double b) { return a + (b - a) * k; };
    if (p.x) o.x = lerp(r.fromX, *p.x);
    if (p.y) o.y = lerp(r.fromY, *p.y);
    if (p.alpha) o.alpha = lerp(r.fromAlpha, *p.alpha);
    if (p.xScale) o.xScale = lerp(r.fromXs, *p.xScale);
    if (p.yScale) o.yScale = lerp(r.fromYs, *p.yScale);
    if (p.rotation) o.rotation = lerp(r.fromRot, *p.rotation);
    if (p.width || p.height) {
        // setSize() takes both sides, so a side without a target is passed at its present value.
        o.setSize(p.width ? lerp(r.fromW, *p.width) : o.width(),
                  p.height ? lerp(r.fromH, *p.height) : o.height());
    }
}

void Transitions::frame(double now) {
    // Work on ids: onComplete may start or cancel transitions.
    std::vector<uint64_t> ids;
    ids.reserve(running_.size());
    for (auto& r : running_) ids.push_back(r.id);
    for (uint64_t id : ids) {
        // Found again by id, because an onComplete earlier in this loop may have erased entries or
        // moved the vector's storage. Transitions it starts are not in ids and wait for the next
        // frame.
        auto it = std::find_if(running_.begin(), running_.end(), [id](auto& r) { return r.id == id; });
        if (it == running_.end()) continue;
        auto obj = it->object.lock();
        if (!obj || !it->life.alive()) {
            running_.erase(it);
            continue;
        }
        if (now < it->start) continue;
        // Start values are read here and not in to(), so a delayed transition sets out from
        // wherever the object is by then.
        if (!it->begun) {
            it->begun = true;
            it->fromX = obj->x;
            it->fromY = obj->y;
            it->fromAlpha = obj->alpha;
            it->fromXs = obj->xScale;
            it->fromYs = obj->yScale;
            it->fromRot = obj->rotation;
            it->fromW = obj->width();
            it->fromH = obj->height();
        }
        // A time of 0 or less jumps straight to the end and avoids the division. With start 100
        // and time 200, a frame at 150 gives 0.25.
        const double t = it->params.time <= 0 ? 1.0 : (now - it->start) / it->params.time;
        if (t >= 1) {
            apply(*it, *obj, 1.0);
            // The callback is taken out and the entry erased before the call, since the callback
            // may change running_ and make the iterator invalid. Inside it, isRunning() is already
            // false for this transition.
            auto done = std::move(it->params.onComplete);
            running_.erase(it);
            if (done) done();
        } else {
            apply(*it, *obj, ease(it->params.easing, t));
        }
    }
}

}  // namespace platform
