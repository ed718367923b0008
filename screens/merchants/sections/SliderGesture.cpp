/*
 * Turns the events of one touch into steps for a slider to carry out. began() notes the strip's
 * position and who holds the touch, moved() may pass it on from card to slider to page, and
 * ended() settles the result and frees the holder.
 */
#include "screens/merchants/sections/SliderGesture.h"

#include <cmath>

namespace screens::merchants {

double swipeTarget(const SliderGeometry& g, double start, double now) {
    const double d = start - now;
    const double p = g.pitch;
    if (d > kSwipeDistance) {
        // The count becomes a double before 2 is taken off, so fewer than two cards cannot wrap
        // round. With 4 cards and a pitch of 300 the limit is -600: from -600 the strip goes to
        // -900, and from -900 it stays.
        const double lastButOne = -p * (static_cast<double>(g.cards) - 2);
        return start >= lastButOne && start <= 0 ? start - p : start;
    }
    if (d < -kSwipeDistance) return start >= -10 ? 0 : start + p;
    return start;
}

SliderGesture::Step SliderGesture::began(double stripX, bool onCard) {
    start_ = stripX;
    holder_ = onCard ? Holder::Card : Holder::Slider;
    return {};
}

SliderGesture::Step SliderGesture::moved(double dx, double dy) {
    // There is no return here, so the move that takes the touch from the card already shifts the
    // strip.
    if (holder_ == Holder::Card && std::abs(dx) > kCardHandOff) holder_ = Holder::Slider;
    if (holder_ != Holder::Slider) return {};
    if (std::abs(dy) > kPageHandOff) {
        holder_ = Holder::Page;
        return {.stripX = start_, .time = kReturnTime, .handToPage = true};
    }
    return {.stripX = start_ + dx};
}

SliderGesture::Step SliderGesture::ended(double dx, bool cancelled) {
    const Holder was = holder_;
    holder_ = Holder::None;
    if (was == Holder::Card) return {.openCard = !cancelled};
    if (was == Holder::Slider) return {.stripX = swipeTarget(g_, start_, start_ + dx), .time = kSwipeTime};
    return {};
}

}  // namespace screens::merchants
