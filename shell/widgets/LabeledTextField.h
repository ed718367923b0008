#pragma once

// newTextField: a labelled, rounded text field. The native field floats above the display tree, so
// it is not a child of the widget's group: it follows the group's place on screen every frame and
// slides the screen up out of the keyboard's way while the user types in the lower half.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/display/Shapes.h"
#include "platform/native/NativeView.h"

namespace shell {

struct TextFieldOptions {
    double left = 0, top = 0;
    std::optional<double> width;  // of the input area; 0.75 of the content width by default
    double height = 20;
    std::function<void(const platform::TextFieldEvent&)> listener;
    std::string text;
    std::string inputType = "default";
    bool isSecure = false;
    std::string font = platform::kSystemFont;
    std::optional<double> fontSize;  // 0.67 of the height by default
    platform::Color fontColor = platform::Color::grey(0.25);
    std::string placeholder;
    std::string label;
    std::optional<double> labelWidth;  // 0.1 of the width by default
    std::string labelFont = platform::kSystemFontBold;
    std::optional<double> labelFontSize;  // the font size by default
    platform::Color labelFontColor = platform::Color::grey(0);
    double strokeWidth = 2;
    std::optional<double> cornerRadius;  // 0.33 of the height by default
    platform::Color strokeColor = platform::Color::grey(0);
    platform::Color backgroundColor = platform::Color::grey(1);
};

class LabeledTextField : public platform::Group {
  public:
    // The native field; removed with the group.
    std::shared_ptr<platform::TextField> textField;
    std::shared_ptr<platform::RoundedRect> box;
    std::shared_ptr<platform::Text> label;
    std::shared_ptr<platform::Line> underline;
    // How far right of the group's centre the native field's centre stands (the label's width with
    // the flat widget theme, 0 otherwise).
    double fieldOffset = 0;
    // Whether this field slid its screen up, and the y it is to go back to.
    std::optional<double> liftedFrom;
};

// The group is centred at (left + width / 2, top + height / 2) in its parent. Each frame the native
// field takes the group's position on screen (moved right by the offset), its opacity (except in
// the simulator), and, while the group is not shown, the negative of that y, out of view. When the
// user begins editing a field that lies lower than half the content height within its parent, the
// container that holds that parent (unless there is none or it is the stage) slides to
// -(content height / 4) in 200 ms, and back when editing is submitted or ends; then the listener
// gets the event.
std::shared_ptr<LabeledTextField> newTextField(app::AppContext& ctx, TextFieldOptions options = {});

// Whether the start-up chose the flat widget theme (or none yet).
bool isFlatTheme(const app::AppContext& ctx);

}  // namespace shell
