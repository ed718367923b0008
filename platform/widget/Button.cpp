/*
 * Builds a push button from display objects and turns touches into a pressed look and callbacks.
 * The constructor settles the size first, then stacks a hit box, the shape, the images and the
 * label, and registers handleTouch(). Each touch phase goes through handleTouch(), which changes
 * the look with showPressed() and reaches the app's handlers through emit(). tracking_ marks a
 * press that was accepted; without it the later phases are refused.
 */
#include "platform/widget/Button.h"

#include <cmath>

#include "platform/widget/Place.h"

namespace platform {
namespace {

// An absolute file name ignores the directory, and one slash joins the two: "img" or "img/" with
// "a.png" both give "img/a.png".
std::string joinPath(const std::string& dir, const std::string& file) {
    if (dir.empty() || file.empty() || file.front() == '/') return file;
    return dir.back() == '/' ? dir + file : dir + "/" + file;
}

}  // namespace

Button::Button(Platform& platform, ButtonOptions o) : platform_(platform), options_(std::move(o)) {
    enabled_ = options_.isEnabled;
    // The parameter has been moved from, so everything below reads the stored options.
    const auto& o2 = options_;
    if (!o2.defaultFile.empty()) {
        defaultImage_ = Image::load(joinPath(o2.baseDir, o2.defaultFile));
        if (!o2.overFile.empty()) overImage_ = Image::load(joinPath(o2.baseDir, o2.overFile));
    }
    // With neither a default image nor a shape, a Text is made even for an empty label, so
    // setLabel() later only has to change its text.
    if (!o2.label.empty() || (!defaultImage_ && o2.shape == ButtonShape::None)) {
        label_ = std::make_shared<Text>(TextOptions{o2.label, o2.font, o2.fontSize, 0, 0, o2.labelAlign, 0});
        label_->fill = o2.labelColor.normal;
    }

    // The size: given, else the image's, else the label's with a little room around it.
    w_ = o2.width;
    h_ = o2.height;
    // Each side is filled in on its own: width 100 and height 0 with a 40 x 20 image give 100 x
    // 20. On a rectangle, a 50 x 16 label gives 74 x 28.
    if (w_ <= 0 || h_ <= 0) {
        double nw = 0, nh = 0;
        if (defaultImage_) {
            nw = defaultImage_->width();
            nh = defaultImage_->height();
        } else if (o2.shape == ButtonShape::Circle && o2.radius > 0) {
            nw = nh = 2 * o2.radius;
        } else if (label_) {
            nw = label_->width() + (o2.shape == ButtonShape::None ? 0 : 24);
            nh = label_->height() + (o2.shape == ButtonShape::None ? 0 : 12);
        }
        if (w_ <= 0) w_ = nw;
        if (h_ <= 0) h_ = nh;
    }

    // An invisible box that catches touches over the whole button, a label's gaps included.
    hitArea_ = std::make_shared<Rect>(w_, h_);
    hitArea_->isVisible = false;
    hitArea_->isHitTestable = true;
    insert(hitArea_);

    switch (o2.shape) {
        case ButtonShape::Rect:
            shape_ = std::make_shared<Rect>(w_, h_);
            break;
        case ButtonShape::RoundedRect:
            shape_ = std::make_shared<RoundedRect>(w_, h_, o2.cornerRadius);
            break;
        case ButtonShape::Circle:
            shape_ = std::make_shared<Circle>(o2.radius > 0 ? o2.radius : std::min(w_, h_) / 2);
            break;
        case ButtonShape::None:
            break;
    }
    if (shape_) {
        shape_->fill = o2.fillColor.normal;
        if (o2.strokeColor && o2.strokeWidth > 0) {
            shape_->stroke = o2.strokeColor->normal;
            shape_->strokeWidth = o2.strokeWidth;
        }
        insert(shape_);
    }
    for (auto* img : {&defaultImage_, &overImage_}) {
        if (!*img) continue;
        (*img)->setSize(w_, h_);
        insert(*img);
    }
    if (overImage_) overImage_->isVisible = false;
    if (label_) {
        switch (o2.labelAlign) {
            case TextAlign::Left:
                // The origin is the button's centre, so its left edge lies at -w_ / 2: -50 for a
                // width of 100. Anchor 0 makes the text start there.
                label_->anchorX = 0;
                label_->x = -w_ / 2;
                break;
            case TextAlign::Right:
                label_->anchorX = 1;
                label_->x = w_ / 2;
                break;
            case TextAlign::Center:
                break;
        }
        label_->x += o2.labelXOffset;
        label_->y = o2.labelYOffset;
        insert(label_);
    }
    widget_detail::placeCentred(*this, o2.left, o2.top, o2.x, o2.y, w_, h_);
    addTouchListener([this](const TouchEvent& e) { return handleTouch(e); });
}

std::shared_ptr<Button> newButton(Platform& platform, ButtonOptions options) {
    return std::make_shared<Button>(platform, std::move(options));
}

// The box keeps its size whatever the new text measures, so the touch area does not follow the
// label.
void Button::setLabel(const std::string& text) {
    if (!label_) {
        label_ = std::make_shared<Text>(
            TextOptions{text, options_.font, options_.fontSize, 0, 0, options_.labelAlign, 0});
        label_->fill = pressed_ ? options_.labelColor.over : options_.labelColor.normal;
        insert(label_);
        return;
    }
    label_->setText(text);
}

void Button::setFillColor(StateColor fill) {
    options_.fillColor = fill;
    // Repainting with the current state applies the new fills without changing whether the button
    // is pressed.
    showPressed(pressed_);
}

bool Button::inside(const TouchEvent& e) const {
    // Local coordinates count from the centre: a 100 x 40 button accepts x from -50 to 50 and y
    // from -20 to 20, edges included.
    Point p = contentToLocal(e.x, e.y);
    return std::abs(p.x) <= w_ / 2 && std::abs(p.y) <= h_ / 2;
}

void Button::showPressed(bool pressed) {
    pressed_ = pressed;
    if (shape_) {
        shape_->fill = pressed ? options_.fillColor.over : options_.fillColor.normal;
        if (options_.strokeColor)
            shape_->stroke = pressed ? options_.strokeColor->over : options_.strokeColor->normal;
    }
    if (overImage_) {
        overImage_->isVisible = pressed;
        // The default image gives way only to a pressed image; without one it stays visible during
        // the press.
        if (defaultImage_) defaultImage_->isVisible = !pressed;
    }
    if (label_) label_->fill = pressed ? options_.labelColor.over : options_.labelColor.normal;
}

void Button::emit(const std::function<void(const ButtonEvent&)>& fn, const TouchEvent& e) {
    // Tested before each callback, so when onPress removes the button, onEvent no longer runs for
    // the same touch.
    if (!fn || isRemoved()) return;
    auto copy = fn;  // the handler may replace or remove the button
    copy(ButtonEvent{e.phase, *this, e});
}

bool Button::handleTouch(const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) {
        // Tested only when a touch begins: disabling the button during a press still lets that
        // press finish.
        if (!enabled_) return false;  // a disabled button lets the touch through
        tracking_ = true;
        platform_.stage.setFocus(this, e.id);
        showPressed(true);
        // Holds the button until this function returns, even if a handler drops the last outside
        // reference. It requires ownership by a shared_ptr, which newButton() provides.
        auto keep = shared_from_this();
        emit(options_.onPress, e);
        emit(options_.onEvent, e);
        return true;
    }
    if (!tracking_) return false;
    auto keep = shared_from_this();
    switch (e.phase) {
        case TouchPhase::Moved:
            // Once the scroller has the touch, this button has had its cancelled phase, so the
            // move is not reported as well.
            if (options_.handOver && handTouchToScroller(*this, e, *options_.handOver)) return true;
            // Sliding off the button restores the resting look and sliding back presses it again;
            // tracking_ stays set throughout.
            showPressed(inside(e));
            emit(options_.onEvent, e);
            break;
        case TouchPhase::Ended: {
            // The press is closed before any handler runs, so isPressed() is already false inside
            // onRelease, which comes before onEvent.
            tracking_ = false;
            const bool released = inside(e);
            showPressed(false);
            if (released) emit(options_.onRelease, e);
            emit(options_.onEvent, e);
            break;
        }
        case TouchPhase::Cancelled:
            tracking_ = false;
            showPressed(false);
            emit(options_.onEvent, e);
            break;
        case TouchPhase::Began:
            break;
    }
    return true;
}

}  // namespace platform
