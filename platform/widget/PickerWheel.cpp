/*
 * Turns a vertical Scroller into a wheel that settles with one label in its middle band. Entry i
 * sits there when the content offset is -i * rowHeight; positionOf() and indexAt() convert between
 * the two. The base class runs drags and flings and calls the hooks here: onScrolled() styles the
 * rows, onTouchEnded() turns to a tapped row, and onMotionEnded() snaps, then reports. userMotion_
 * separates the user's moves from the app's.
 */
#include "platform/widget/PickerWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/widget/Place.h"

namespace platform {
namespace {

constexpr double kSnapTime = 150;  // ms to settle on the nearest entry
constexpr double kTapMoveTime = 200;
constexpr double kPickSlop = 5;  // a finger that moves less taps an entry

double wheelHeight(const PickerWheelOptions& o) {
    return o.rowHeight * std::max(1, o.visibleRows);
}

}  // namespace

// The paddings let the first and last rows reach the middle. With 5 rows of 32 the height is 160
// and each padding 64; 10 labels then give a lowest offset of 160 - (64 + 320 + 64) = -288, just
// positionOf(9).
PickerWheel::PickerWheel(Platform& platform, PickerWheelOptions o)
    : Scroller(platform,
               Setup{o.width, wheelHeight(o), false, true, o.backgroundColor, true,
                     (wheelHeight(o) - o.rowHeight) / 2, (wheelHeight(o) - o.rowHeight) / 2, kPickSlop}),
      options_(std::move(o)) {
    friction = 0.95;
    const double w = options_.width, h = wheelHeight(options_), rh = options_.rowHeight;
    for (size_t i = 0; i < options_.labels.size(); ++i) {
        auto label = std::make_shared<Text>(
            TextOptions{options_.labels[i], options_.font, options_.fontSize, 0, 0, TextAlign::Center, 1});
        label->fill = options_.fontColor;
        label->x = w / 2;
        label->y = rh * (static_cast<double>(i) + 0.5);
        content().insert(label);
        labels_.push_back(label);
    }
    // The selection band: two hairlines across the middle, above the labels.
    for (double dy : {-rh / 2, rh / 2}) {
        auto line = std::make_shared<Rect>(w, theme::kHairline);
        line->y = viewTop() + h / 2 + dy;
        line->x = viewLeft() + w / 2;
        line->fill = theme::kPickerLine;
        // Inserted into the wheel itself and not into content(), so the lines stay still while the
        // labels move.
        Group::insert(line);
    }
    widget_detail::placeCentred(*this, options_.left, options_.top, options_.x, options_.y, w, h);
    // The guard matters because size() - 1 would wrap round to a huge index on an empty list.
    if (!options_.labels.empty()) selected_ = std::min(options_.startIndex, options_.labels.size() - 1);
    jumpTo({0, positionOf(selected_)});
}

std::shared_ptr<PickerWheel> newPickerWheel(Platform& platform, PickerWheelOptions options) {
    return std::make_shared<PickerWheel>(platform, std::move(options));
}

Point PickerWheel::contentSize() const {
    return {options_.width, options_.rowHeight * static_cast<double>(options_.labels.size())};
}

PickerValue PickerWheel::getValue() const {
    if (options_.labels.empty()) return {};
    return {selected_, options_.labels[selected_]};
}

size_t PickerWheel::indexAt(double position) const {
    if (options_.labels.empty()) return 0;
    // Offset -70 with rows of 32 gives 2.19, so entry 2. Offsets past an end are clamped as
    // doubles, before the cast, because a negative value has no valid size_t.
    const double i = std::round(-position / options_.rowHeight);
    return static_cast<size_t>(std::clamp(i, 0.0, static_cast<double>(options_.labels.size() - 1)));
}

void PickerWheel::selectValue(size_t index, double time) {
    if (options_.labels.empty()) return;
    index = std::min(index, options_.labels.size() - 1);
    // With the flag cleared, onMotionEnded() stops before the callback. selected_ changes at once,
    // so getValue() is ahead of a wheel still turning.
    userMotion_ = false;
    selected_ = index;
    if (time <= 0) {
        jumpTo({0, positionOf(index)});
    } else {
        animateTo({0, positionOf(index)}, time, {});
    }
}

void PickerWheel::onScrolled() {
    // Entries fade and shrink away from the middle band, as on a turning wheel.
    const double rh = options_.rowHeight;
    // The content y under the band's middle: offset -64 gives 64 + 16 = 80, the centre of row 2.
    const double centre = -getContentPosition().y + rh / 2;
    const double half = wheelHeight(options_) / 2 + rh;
    const auto first = static_cast<size_t>(std::max(0.0, (centre - half) / rh));
    for (size_t i = first; i < labels_.size(); ++i) {
        Text& label = *labels_[i];
        const double d = std::abs(label.y - centre) / rh;
        if (label.y - centre > half) break;
        // One row from the middle gives alpha 0.68 and scale 0.94; the floors keep distant rows
        // faintly visible.
        label.alpha = std::max(0.2, 1 - 0.32 * d);
        label.xScale = label.yScale = std::max(0.8, 1 - 0.06 * d);
    }
}

void PickerWheel::onTouchBegan(const TouchEvent&, bool) {
    userMotion_ = true;
}

void PickerWheel::onTouchEnded(const TouchEvent& e, bool cancelled) {
    if (cancelled || options_.labels.empty()) return;
    // A tap on an entry above or below the band turns the wheel to it.
    const double y = content().contentToLocal(e.x, e.y).y;
    const auto tapped = static_cast<size_t>(
        std::clamp(std::floor(y / options_.rowHeight), 0.0, static_cast<double>(options_.labels.size() - 1)));
    // The base class calls this only for touches that never became a drag. The animation's end
    // leads to onMotionEnded(), which reports the entry.
    if (tapped != indexAt(getContentPosition().y)) animateTo({0, positionOf(tapped)}, kTapMoveTime, {});
}

void PickerWheel::onMotionEnded() {
    if (options_.labels.empty()) return;
    const double pos = getContentPosition().y;
    const size_t index = indexAt(pos);
    // The snap ends in a second call of this method, now within the tolerance. userMotion_ is left
    // set so that call can report.
    if (std::abs(pos - positionOf(index)) > 0.25) {
        animateTo({0, positionOf(index)}, kSnapTime, {});
        return;
    }
    if (!userMotion_) return;
    userMotion_ = false;
    if (index == selected_) return;
    selected_ = index;
    if (options_.onValueSelected) {
        auto fn = options_.onValueSelected;
        fn(PickerEvent{*this, getValue()});
    }
}

}  // namespace platform
