/*
 * Builds a row of equal-width text tabs and turns touches into selections. A tab is known by its
 * position in options_.buttons, and labels_ runs parallel to that list, so one index serves both.
 * Touches enter through handleTouch, which asks tabAt which tab is under the finger and calls
 * press when the touch ends on the tab where it began. Colours, dimming and the indicator are
 * derived from selected_ and pressed_ in drawSelection, which therefore has to run after either of
 * them changes.
 */
#include "platform/widget/TabBar.h"

#include <cmath>

namespace platform {
namespace {

constexpr double kIndicator = 2;

}  // namespace

TabBar::TabBar(Platform& platform, TabBarOptions o) : platform_(platform), options_(std::move(o)) {
    width_ = options_.width > 0 ? options_.width : platform_.stage.viewableWidth();
    height_ = options_.height;
    const double w = width_, h = height_;

    auto back = std::make_shared<Rect>(w, h);
    back->fill = options_.backgroundColor;
    insert(back);
    auto line = std::make_shared<Rect>(w, theme::kHairline);
    line->y = -h / 2 + theme::kHairline / 2;
    line->fill = options_.lineColor;
    insert(line);
    indicator_ = std::make_shared<Rect>(cellWidth(), kIndicator);
    indicator_->y = h / 2 - kIndicator / 2;
    indicator_->isVisible = false;
    insert(indicator_);
    for (size_t i = 0; i < options_.buttons.size(); ++i) {
        const auto& b = options_.buttons[i];
        auto label = std::make_shared<Text>(TextOptions{b.label, b.font, b.size, 0, 0, TextAlign::Center, 1});
        // Positions count from the bar's centre: with a width of 320 and four tabs a cell is 80
        // wide, and the labels sit at -120, -40, 40 and 120.
        label->x = -w / 2 + cellWidth() * (static_cast<double>(i) + 0.5);
        insert(label);
        labels_.push_back(label);
        // The first button marked selected wins; later marks find selected_ already set. With no
        // mark it stays empty and the indicator stays hidden.
        if (b.selected && !selected_) selected_ = i;
    }
    drawSelection();
    // Either x or y alone switches to placement by centre; left and top are then ignored, and the
    // missing coordinate falls back to half the bar's size.
    if (options_.x || options_.y) {
        x = options_.x.value_or(w / 2);
        y = options_.y.value_or(h / 2);
    } else {
        x = options_.left.value_or(0) + w / 2;
        y = options_.top.value_or(0) + h / 2;
    }
    addTouchListener([this](const TouchEvent& e) { return handleTouch(e); });
}

std::shared_ptr<TabBar> newTabBar(Platform& platform, TabBarOptions options) {
    return std::make_shared<TabBar>(platform, std::move(options));
}

StateColor TabBar::colorsOf(size_t index) const {
    return options_.buttons[index].labelColor.value_or(options_.labelColor);
}

void TabBar::drawSelection() {
    for (size_t i = 0; i < labels_.size(); ++i) {
        const StateColor c = colorsOf(i);
        labels_[i]->fill = selected_ == i ? c.over : c.normal;
        labels_[i]->alpha = pressed_ == i && selected_ != i ? 0.5 : 1;
    }
    indicator_->isVisible = options_.showIndicator && selected_.has_value();
    if (selected_) {
        indicator_->x = labels_[*selected_]->x;
        indicator_->fill = colorsOf(*selected_).over;
    }
}

void TabBar::setLabel(size_t index, const std::string& text) {
    if (index < labels_.size()) labels_[index]->setText(text);
}

void TabBar::setSelected(size_t index, bool simulatePress) {
    if (index >= options_.buttons.size()) return;
    if (simulatePress) {
        press(index);
        return;
    }
    selected_ = index;
    drawSelection();
}

void TabBar::press(size_t index) {
    selected_ = index;
    drawSelection();
    // Holds the bar until both handlers have returned, as the first may drop the last outside
    // reference. This needs a bar owned by a shared_ptr, as newTabBar makes it.
    auto keep = shared_from_this();
    // Copies: a handler may rebuild or remove the bar.
    auto own = options_.buttons[index].onPress;
    auto bar = options_.onPress;
    // TabEvent refers to the id without owning it, so this copy has to outlive both calls.
    const std::string id = options_.buttons[index].id;
    if (own) own(TabEvent{*this, index, id});
    if (bar && !isRemoved()) bar(TabEvent{*this, index, id});
}

std::optional<size_t> TabBar::tabAt(const TouchEvent& e) const {
    Point p = contentToLocal(e.x, e.y);
    if (options_.buttons.empty() || std::abs(p.x) > width_ / 2 || std::abs(p.y) > height_ / 2)
        return std::nullopt;
    auto i = static_cast<size_t>((p.x + width_ / 2) / cellWidth());
    // A touch exactly on the right edge divides to the tab count: 320 / 80 gives 4, which is
    // brought back to tab 3.
    return std::min(i, options_.buttons.size() - 1);
}

bool TabBar::handleTouch(const TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began:
            platform_.stage.setFocus(this, e.id);
            pressed_ = tabAt(e);
            break;
        case TouchPhase::Moved:
            // Leaving the tab gives up the press for the rest of the touch; sliding back does not
            // restore it.
            if (pressed_ && tabAt(e) != pressed_) pressed_.reset();
            break;
        case TouchPhase::Ended: {
            const auto hit = tabAt(e);
            const bool pressedHere = pressed_ && hit == pressed_;
            pressed_.reset();
            if (pressedHere) {
                press(*hit);
                // Skips the redraw below: press() has already done it, and a handler may have let
                // go of the bar.
                return true;
            }
            break;
        }
        case TouchPhase::Cancelled:
            pressed_.reset();
            break;
    }
    drawSelection();
    return true;
}

}  // namespace platform
