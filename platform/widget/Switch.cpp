/*
 * Draws a track with a knob and flips on_ as soon as a finger goes down, not when it lifts.
 * Touches and setState() both end in draw(), which sets the colours at once and either jumps or
 * slides the knob. tracking_ ties later phases to a touch that began here.
 */
#include "platform/widget/Switch.h"

#include "platform/widget/Place.h"

namespace platform {
namespace {

constexpr double kKnobRadius = 13.5;
// (51 - 31) / 2 = 10, which leaves the 13.5 knob a margin of 2 at the end, the same as above and
// below it.
constexpr double kKnobTravel = (Switch::kWidth - Switch::kHeight) / 2;  // from the centre to either end
constexpr double kSlideTime = 150;

}  // namespace

Switch::Switch(Platform& platform, SwitchOptions o)
    : platform_(platform), options_(std::move(o)), on_(options_.initialSwitchState) {
    track_ = std::make_shared<RoundedRect>(kWidth, kHeight, kHeight / 2);
    track_->strokeWidth = 1.5;
    insert(track_);
    // A faint shadow under the knob, then the knob itself.
    shadow_ = std::make_shared<Circle>(kKnobRadius + 0.5);
    shadow_->fill = Color::grey(0, 0.12);
    shadow_->y = 1;
    insert(shadow_);
    knob_ = std::make_shared<Circle>(kKnobRadius);
    knob_->fill = Color{1, 1, 1, 1};
    knob_->stroke = Color::grey(0, 0.06);
    knob_->strokeWidth = 0.5;
    insert(knob_);
    draw(false);
    xScale = yScale = options_.scale;
    // The children keep their unscaled sizes, so placement needs the scaled one: at scale 2 it is
    // 102 x 62.
    widget_detail::placeCentred(*this, options_.left, options_.top, options_.x, options_.y,
                                kWidth * options_.scale, kHeight * options_.scale);
    addTouchListener([this](const TouchEvent& e) { return handleTouch(e); });
}

std::shared_ptr<Switch> newSwitch(Platform& platform, SwitchOptions options) {
    return std::make_shared<Switch>(platform, std::move(options));
}

void Switch::setState(bool on, bool animated) {
    on_ = on;
    draw(animated);
}

void Switch::draw(bool animated) {
    track_->fill = on_ ? options_.onColor : Color{1, 1, 1, 1};
    track_->stroke = on_ ? options_.onColor : theme::kSwitchOffBorder;
    const double knobX = on_ ? kKnobTravel : -kKnobTravel;
    // A slide still under way would go on moving the knob towards its old end after the new
    // position is set.
    platform_.transitions.cancelAll(knob_.get());
    platform_.transitions.cancelAll(shadow_.get());
    if (!animated) {
        knob_->x = shadow_->x = knobX;
        return;
    }
    for (const ObjectRef& o : {ObjectRef(knob_), ObjectRef(shadow_)}) {
        TransitionParams slide;
        slide.time = kSlideTime;
        slide.x = knobX;
        slide.easing = Easing::OutQuad;
        platform_.transitions.to(o, std::move(slide));
    }
}

bool Switch::handleTouch(const TouchEvent& e) {
    // Holds the switch until return, even if a callback drops the last other reference to it.
    auto keep = shared_from_this();
    switch (e.phase) {
        case TouchPhase::Began: {
            tracking_ = true;
            platform_.stage.setFocus(this, e.id);
            if (options_.onPress) {
                auto fn = options_.onPress;
                fn(SwitchEvent{*this, on_});
                if (isRemoved()) return true;
            }
            // Reads on_ after onPress has run, so a state set by that callback is the one that
            // gets flipped.
            setState(!on_, true);
            break;
        }
        case TouchPhase::Ended:
            if (!tracking_) return false;
            tracking_ = false;
            if (options_.onRelease) {
                auto fn = options_.onRelease;
                fn(SwitchEvent{*this, on_});
            }
            break;
        // A cancelled touch keeps the flip made when it began, and onRelease is not called.
        case TouchPhase::Cancelled:
            tracking_ = false;
            break;
        case TouchPhase::Moved:
            if (!tracking_) return false;
            break;
    }
    return true;
}

}  // namespace platform
