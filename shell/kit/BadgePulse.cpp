#include "shell/kit/BadgePulse.h"

#include <cmath>

#include "platform/display/Transitions.h"

namespace shell {

namespace {

constexpr double kBeat = 1000, kHalf = 500, kSmall = 0.8;

// Where a pulse is in its beats. The beats keep their times whether or not the badge is seen.
struct Pulse {
    double firstBeat = 0;
    // The last frame the pulse ran; the beat whose shrinking has begun, from which scale; the beat
    // whose growing has begun, since when (its time into that beat).
    double lastFrame = -INFINITY;
    double shrinkBeat = -1, shrinkFrom = 1;
    double growBeat = -1, growStart = 0;
    // Where the frames fall within a frame period of the beat, as of the first frame the pulse ran.
    double gridOffset = NAN;
};

// A frame's time into its beat, taken on the grid of frames the pulse first ran on (the frame
// period from that first frame): the frames of the run loop fall on it, so that it is their own
// time to a few millionths of a microsecond, and beat after beat the same frame of the beat comes
// to the very same value, and so to the very same scale (the renderer keeps the badge drawn at each
// scale it saw). A frame off that grid (the host's clock caught up with the loop) is taken to the
// nearest frame of it, less than half a frame away.
double onGrid(Pulse& p, double into) {
    constexpr double kPeriod = platform::RunLoop::kFramePeriod;
    if (std::isnan(p.gridOffset)) p.gridOffset = into - std::floor(into / kPeriod) * kPeriod;
    return p.gridOffset + std::round((into - p.gridOffset) / kPeriod) * kPeriod;
}

// As a transition computes its values.
double lerp(double from, double to, double k) {
    return from + (to - from) * k;
}

double eased(double t) {
    return platform::ease(platform::Easing::InOutQuad, t);
}

// The scale at the frame `now`: shrinking from the beat for half a beat, then growing back, each
// half started as a transition started by the half before it would be when the badge was seen on
// the frame before (the growing from the frame that ends the shrinking, the shrinking from where
// the growing got to), in step with the beat when it was not. Which half a frame is in is read
// from its time; how far into it, from its place on the frame grid.
double scaleAt(Pulse& p, double now) {
    const double beat = std::floor((now - p.firstBeat) / kBeat);
    const double start = p.firstBeat + beat * kBeat;
    const double into = now - start;
    const double at = onGrid(p, into);
    const bool ranOnFrameBefore = now - p.lastFrame < 1.5 * platform::RunLoop::kFramePeriod;
    const bool ranThisBeat = ranOnFrameBefore && p.lastFrame >= start;
    p.lastFrame = now;
    if (into < kHalf) {
        if (p.shrinkBeat != beat) {
            p.shrinkBeat = beat;
            const bool growing = ranOnFrameBefore && !ranThisBeat && p.growBeat == beat - 1;
            p.shrinkFrom = growing ? lerp(kSmall, 1, eased((kBeat + at - p.growStart) / kHalf)) : 1;
        }
        return lerp(p.shrinkFrom, kSmall, eased(at / kHalf));
    }
    if (p.growBeat != beat) {
        p.growBeat = beat;
        p.growStart = ranThisBeat ? at : kHalf;
    }
    return lerp(kSmall, 1, eased((at - p.growStart) / kHalf));
}

}  // namespace

void pulseBadge(platform::RunLoop& loop, const std::shared_ptr<platform::Group>& badge,
                std::function<bool()> seen) {
    // Drawn once and scaled as an image while it pulses, rather than drawn anew at each scale.
    badge->scalesAsImage = true;
    auto pulse = std::make_shared<Pulse>();
    pulse->firstBeat = loop.now() + kBeat;
    // The first beat wakes a loop that has nothing else to do (the same sum: due at firstBeat).
    loop.after(
        kBeat, [] {}, badge->watch());
    std::weak_ptr<platform::Group> weak = badge;
    platform::RunLoop* l = &loop;
    loop.addFrameListener(
        [weak, pulse](double now) {
            if (auto b = weak.lock()) b->xScale = b->yScale = scaleAt(*pulse, now);
        },
        badge->watch(),
        [l, pulse, seen = std::move(seen)] { return l->now() >= pulse->firstBeat && seen(); });
}

std::function<bool()> shownOnStage(const std::shared_ptr<platform::Group>& badge) {
    std::weak_ptr<platform::Group> weak = badge;
    return [weak] {
        auto b = weak.lock();
        return b && b->isShownOnStage();
    };
}

}  // namespace shell
