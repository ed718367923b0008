/*
 * Draws a row of equal cells centred on the group's origin and turns touches into a selection. The
 * constructor builds the fixed layers; drawSelection() then rebuilds the filled cell and recolours
 * the labels after each change of selected_. A touch is mapped to a cell by segmentAt(), and
 * cellCentre() gives the x of a cell. A press counts only if the finger stays on its first cell
 * until it lifts.
 */
#include "platform/widget/SegmentedControl.h"

#include <cmath>

#include "platform/widget/Place.h"

namespace platform {
namespace {

constexpr double kCorner = 4;
constexpr double kOutline = 1;

}  // namespace

SegmentedControl::SegmentedControl(Platform& platform, SegmentedControlOptions o)
    : platform_(platform), options_(std::move(o)) {
    // At least one segment must exist, or size() - 1 here and in segmentAt() would wrap round to a
    // huge index.
    if (options_.segments.empty()) options_.segments.push_back("");
    // An index past the end selects the last segment: 7 with three segments becomes 2.
    selected_ = std::min(options_.defaultSegment, options_.segments.size() - 1);
    const double w = totalWidth(), h = options_.segmentHeight;

    auto back = std::make_shared<RoundedRect>(w, h, kCorner);
    back->fill = options_.backgroundColor;
    insert(back);
    pressMark_ = std::make_shared<Rect>(options_.segmentWidth, h);
    pressMark_->fill = Color{options_.tint.r, options_.tint.g, options_.tint.b, 0.12};
    pressMark_->isVisible = false;
    // Insertion order is drawing order: the mark lies over the background but under the selection,
    // dividers and labels.
    insert(pressMark_);
    selection_ = std::make_shared<Group>();
    insert(selection_);
    for (size_t i = 1; i < options_.segments.size(); ++i) {
        auto divider = std::make_shared<Rect>(kOutline, h);
        // Three segments of 70 give w = 210 and dividers at -35 and 35.
        divider->x = -w / 2 + options_.segmentWidth * static_cast<double>(i);
        divider->fill = options_.tint;
        insert(divider);
    }
    for (size_t i = 0; i < options_.segments.size(); ++i) {
        auto label = std::make_shared<Text>(TextOptions{options_.segments[i], options_.labelFont,
                                                        options_.labelSize, 0, 0, TextAlign::Center, 1});
        label->x = cellCentre(i);
        insert(label);
        labels_.push_back(label);
    }
    auto outline = std::make_shared<RoundedRect>(w, h, kCorner);
    outline->hasFill = false;
    outline->stroke = options_.tint;
    outline->strokeWidth = kOutline;
    insert(outline);
    drawSelection();
    widget_detail::placeCentred(*this, options_.left, options_.top, options_.x, options_.y, w, h);
    addTouchListener([this](const TouchEvent& e) { return handleTouch(e); });
}

std::shared_ptr<SegmentedControl> newSegmentedControl(Platform& platform, SegmentedControlOptions options) {
    return std::make_shared<SegmentedControl>(platform, std::move(options));
}

double SegmentedControl::cellCentre(size_t i) const {
    return -totalWidth() / 2 + options_.segmentWidth * (static_cast<double>(i) + 0.5);
}

void SegmentedControl::setActiveSegment(size_t index) {
    if (index >= options_.segments.size()) return;
    selected_ = index;
    drawSelection();
}

void SegmentedControl::drawSelection() {
    selection_->removeAllChildren();
    const double sw = options_.segmentWidth, h = options_.segmentHeight;
    const size_t n = options_.segments.size();
    const double cx = cellCentre(selected_);
    auto add = [&](std::shared_ptr<DisplayObject> o, double x) {
        o->x = x;
        o->fill = options_.tint;
        selection_->insert(std::move(o));
    };
    // The end segments keep the control's rounded corners on their outer side only.
    const bool first = selected_ == 0, last = selected_ == n - 1;
    if (first || last) add(std::make_shared<RoundedRect>(sw, h, kCorner), cx);
    if (!first && !last) {
        add(std::make_shared<Rect>(sw, h), cx);
    } else if (n > 1) {
        // Squares the inner corners. For the first of three 70-wide segments cx is -70, and a
        // 35-wide rect at -52.5 covers -70 to -35. A lone segment stays rounded on both sides.
        add(std::make_shared<Rect>(sw / 2, h), first ? cx + sw / 4 : cx - sw / 4);
    }
    for (size_t i = 0; i < labels_.size(); ++i) {
        labels_[i]->fill = i == selected_ ? options_.selectedLabelColor : options_.tint;
    }
}

std::optional<size_t> SegmentedControl::segmentAt(const TouchEvent& e) const {
    Point p = contentToLocal(e.x, e.y);
    // Rejecting outside points first also keeps a negative value from reaching the cast to size_t.
    if (std::abs(p.y) > options_.segmentHeight / 2 || std::abs(p.x) > totalWidth() / 2) return std::nullopt;
    auto i = static_cast<size_t>((p.x + totalWidth() / 2) / options_.segmentWidth);
    // The right edge counts as inside: 210 / 70 gives 3, clamped to 2.
    return std::min(i, options_.segments.size() - 1);
}

bool SegmentedControl::handleTouch(const TouchEvent& e) {
    auto keep = shared_from_this();
    switch (e.phase) {
        case TouchPhase::Began:
            platform_.stage.setFocus(this, e.id);
            pressed_ = segmentAt(e);
            break;
        case TouchPhase::Moved:
            // Leaving the cell ends the press; sliding back does not arm it again.
            if (pressed_ && segmentAt(e) != pressed_) pressed_.reset();
            break;
        case TouchPhase::Ended: {
            auto hit = segmentAt(e);
            // Two empty optionals compare equal, so without testing pressed_ a touch ending
            // outside could pass and *hit would be read while empty.
            const bool press = pressed_ && hit == pressed_;
            pressed_.reset();
            pressMark_->isVisible = false;
            if (press) {
                selected_ = *hit;
                drawSelection();
                if (options_.onPress) {
                    auto fn = options_.onPress;
                    fn(SegmentEvent{*this, selected_, options_.segments[selected_]});
                }
            }
            return true;
        }
        case TouchPhase::Cancelled:
            pressed_.reset();
            break;
    }
    // The selected segment gets no mark, as pressing it changes nothing on screen.
    pressMark_->isVisible = pressed_ && *pressed_ != selected_;
    if (pressed_) pressMark_->x = cellCentre(*pressed_);
    return true;
}

}  // namespace platform
