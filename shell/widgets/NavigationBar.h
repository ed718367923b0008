#pragma once

// newNavigationBar: a title bar across the top of the screen, with optional left and right buttons.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "platform/widget/Button.h"

namespace shell {

// A button of the bar: an image (when defaultFile is given) or a text.
struct NavigationButton {
    std::string id;
    std::function<void(const platform::ButtonEvent&)> onEvent;
    std::string defaultFile, overFile, baseDir;
    double width = 0, height = 0;
    std::string label;
    std::optional<std::string> font;  // the bar's font by default
    platform::StateColor labelColor{platform::Color::grey(1), platform::Color::grey(0, 0.5)};
};

struct NavigationBarOptions {
    std::optional<double> width;  // the content width by default
    double height = 50;           // below the status bar
    bool includeStatusBar = true;
    std::optional<double> x, y;  // the bar's centre
    std::optional<double> left, top;
    std::string background;  // an image file filling the bar
    std::optional<platform::Color> backgroundColor;
    std::string title;
    platform::Color titleColor = platform::Color::grey(0);
    std::string font = platform::kSystemFontBold;
    double fontSize = 18;
    std::optional<NavigationButton> leftButton, rightButton;
};

class NavigationBar : public platform::Group {
  public:
    void setLabel(const std::string& text);
    std::string getLabel() const;

    std::shared_ptr<platform::DisplayObject> background;
    std::shared_ptr<platform::Text> title;
    std::shared_ptr<platform::Button> leftButton, rightButton;
};

// The bar, its parts placed in the coordinates of the group (at the origin): the background
// (`width` by `height` plus the status bar's height when it covers it) centred at (x, y) or, with
// left and top, at (left + width / 2, top + (height + status bar) / 2); the title at the middle of
// the part below the status bar; the buttons 15 from each end on the title's line.
std::shared_ptr<NavigationBar> newNavigationBar(app::AppContext& ctx, NavigationBarOptions options = {});

}  // namespace shell
