/*
 * Holds the arithmetic of scrolling, with times and positions passed in by the caller. During a
 * drag dragPosition() places the content while VelocityTracker collects samples; its velocity at
 * release then feeds glideStep(), called once per frame until it returns false.
 */
#include "platform/widget/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace platform::scroll {

void VelocityTracker::add(double time, Point p) {
    samples_.push_back({time, p});
    std::erase_if(samples_, [time](const Sample& s) { return s.t < time - kSampleWindow; });
}

Point VelocityTracker::velocity(double now) const {
    if (samples_.size() < 2) return {0, 0};
    const Sample& last = samples_.back();
    if (now - last.t > kSampleWindow / 2) return {0, 0};  // the finger stopped before lifting
    // Speed is measured from the oldest sample still in the window: at 130, with samples at 20, 40
    // and 120, it spans 40 to 120.
    const Sample* first = &samples_.front();
    for (const auto& s : samples_) {
        if (s.t >= now - kSampleWindow) {
            first = &s;
            break;
        }
    }
    const double dt = last.t - first->t;
    if (dt <= 0) return {0, 0};
    auto limit = [](double v) { return std::clamp(v, -kMaxSpeed, kMaxSpeed); };
    return {limit((last.p.x - first->p.x) / dt), limit((last.p.y - first->p.y) / dt)};
}

double dragPosition(double start, double delta, Range range, bool bounce) {
    const double raw = start + delta;
    if (range.contains(raw)) return raw;
    if (!bounce) return range.clamp(raw);
    const double edge = range.clamp(raw);
    // A drag that starts past an end keeps its excess; only the new excess is halved.
    const double startExcess = start - range.clamp(start);
    const double excess = raw - edge;
    if (startExcess != 0 && (startExcess > 0) == (excess > 0)) {
        // With the end at 0, a drag of 10 from 0 shows 5, while the same drag from 20 shows 25, so
        // catching a bounce causes no jump.
        return edge + startExcess + (excess - startExcess) / 2;
    }
    return edge + excess / 2;
}

bool glideStep(double& pos, double& velocity, double dt, double friction, Range range, bool bounce) {
    pos += velocity * dt;
    // Decay is raised to elapsed frames, so one 33 ms step slows as much as two of 16.7 ms.
    const double frames = dt / kFrame;
    if (range.contains(pos)) {
        velocity *= std::pow(std::clamp(friction, 0.0, 1.0), frames);
    } else if (!bounce) {
        pos = range.clamp(pos);
        velocity = 0;
    } else {
        // Moving further out brakes hard; moving back in keeps the speed.
        const bool outward = (pos > range.max && velocity > 0) || (pos < range.min && velocity < 0);
        if (outward) velocity *= std::pow(kOverscrollDrag, frames);
    }
    return std::abs(velocity) >= kStopSpeed;
}

}  // namespace platform::scroll
