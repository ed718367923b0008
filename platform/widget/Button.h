#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/widget/Scroller.h"
#include "platform/widget/Theme.h"

namespace platform {

class Button;

enum class ButtonShape { None, Rect, RoundedRect, Circle };

struct ButtonEvent {
    TouchPhase phase;
    Button& button;
    const TouchEvent& touch;
};

struct ButtonOptions {
    std::string id;
    std::optional<double> left, top;  // the top-left corner; else x, y is the centre
    double x = 0, y = 0;
    // The size; 0 takes the image's, the shape's or the label's own size.
    double width = 0, height = 0;

    // Image kind: the default and pressed images (file names under baseDir, or absolute paths).
    std::string defaultFile, overFile, baseDir;

    // Shape kind.
    ButtonShape shape = ButtonShape::None;
    StateColor fillColor{Color::grey(0.96), Color::grey(0.8)};
    std::optional<StateColor> strokeColor;
    double strokeWidth = 0;
    double cornerRadius = 8;
    double radius = 0;  // for a circle; 0: half the smaller side

    // The label, over the image or shape, or alone.
    std::string label;
    std::string font = kSystemFont;
    double fontSize = 14;
    StateColor labelColor{theme::kTint, Color{theme::kTint.r, theme::kTint.g, theme::kTint.b, 0.3}};
    TextAlign labelAlign = TextAlign::Center;
    double labelXOffset = 0, labelYOffset = 0;

    bool isEnabled = true;
    // Hands the touch to the scrolling widget above once the finger has passed the rule.
    std::optional<HandOver> handOver;

    std::function<void(const ButtonEvent&)> onPress;    // the finger went down on the button
    std::function<void(const ButtonEvent&)> onRelease;  // it lifted on the button
    std::function<void(const ButtonEvent&)> onEvent;    // every phase
};

// A push button: an image, a shape or a label alone, with a pressed look while the finger is on
// it. Its origin is its centre. It takes the stage focus while pressed; onRelease runs when the
// finger lifts inside it.
class Button : public Group {
  public:
    Button(Platform& platform, ButtonOptions options);

    const std::string& id() const { return options_.id; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setLabel(const std::string& text);
    // New fills of the shape, at rest and while pressed (the look follows at once).
    void setFillColor(StateColor fill);
    std::string getLabel() const { return label_ ? label_->text() : std::string(); }
    Text* labelText() const { return label_.get(); }
    bool isPressed() const { return pressed_; }
    // The button's own box (the touch area), centred on its origin.
    double buttonWidth() const { return w_; }
    double buttonHeight() const { return h_; }

  private:
    bool handleTouch(const TouchEvent& e);
    void showPressed(bool pressed);
    bool inside(const TouchEvent& e) const;
    void emit(const std::function<void(const ButtonEvent&)>& fn, const TouchEvent& e);

    Platform platform_;
    ButtonOptions options_;
    double w_ = 0, h_ = 0;
    bool enabled_ = true;
    bool pressed_ = false;
    bool tracking_ = false;
    std::shared_ptr<Rect> hitArea_;
    std::shared_ptr<DisplayObject> shape_;
    std::shared_ptr<Image> defaultImage_, overImage_;
    std::shared_ptr<Text> label_;
};

std::shared_ptr<Button> newButton(Platform& platform, ButtonOptions options);

}  // namespace platform
