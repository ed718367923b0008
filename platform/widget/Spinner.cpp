/*
 * Turns a face, either a loaded image or a drawn ring of ticks, by a fixed angle on a repeating
 * timer. The timer handle is the only running state: start() sets it, stop() clears it.
 */
#include "platform/widget/Spinner.h"

#include <cmath>

#include "platform/display/Shapes.h"
#include "platform/widget/Place.h"

namespace platform {
namespace {

// Twelve ticks fading round a circle, when no image is given.
std::shared_ptr<Group> tickRing(double w, double h) {
    auto ring = std::make_shared<Group>();
    const double r = std::min(w, h) / 2;
    const int ticks = 12;
    for (int i = 0; i < ticks; ++i) {
        auto tick = std::make_shared<RoundedRect>(r * 0.18, r * 0.5, r * 0.09);
        const double a = 2 * M_PI * i / ticks;
        // Goes clockwise from the top, as y grows downwards: tick 0 sits at (0, -0.7r) and tick 3
        // at (0.7r, 0), turned 90 degrees to point outwards.
        tick->x = std::sin(a) * r * 0.7;
        tick->y = -std::cos(a) * r * 0.7;
        tick->rotation = 360.0 * i / ticks;
        tick->fill = Color::grey(0.45, 0.25 + 0.75 * i / (ticks - 1));
        ring->insert(tick);
    }
    return ring;
}

}  // namespace

Spinner::Spinner(Platform& platform, SpinnerOptions o) : platform_(platform), options_(std::move(o)) {
    if (!options_.path.empty()) face_ = Image::load(options_.path, options_.width, options_.height);
    if (!face_) face_ = tickRing(options_.width, options_.height);
    insert(face_);
    widget_detail::placeCentred(*this, options_.left, options_.top, options_.x, options_.y, options_.width,
                                options_.height);
}

std::shared_ptr<Spinner> newSpinner(Platform& platform, SpinnerOptions options) {
    return std::make_shared<Spinner>(platform, std::move(options));
}

void Spinner::start() {
    // A second call while running must not start another timer, which would double the speed.
    if (isRunning() || isRemoved()) return;
    timer_ = platform_.loop.after(
        options_.incrementEvery,
        [this](int, TimerHandle) {
            // Wraps at a full turn, so 350 + 10 becomes 0 and the angle never grows without bound.
            face_->rotation = std::fmod(face_->rotation + options_.deltaAngle, 360.0);
        },
        TimerOptions{0, watch(), false});
}

void Spinner::stop() {
    platform_.loop.cancel(timer_);
    timer_ = {};
}

}  // namespace platform
