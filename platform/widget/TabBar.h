#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/widget/Theme.h"

namespace platform {

class TabBar;

struct TabEvent {
    TabBar& tabBar;
    size_t index;  // from 0
    const std::string& id;
};

struct TabBarButton {
    std::string id;
    std::string label;
    bool selected = false;
    std::function<void(const TabEvent&)> onPress;
    std::string font = kSystemFont;
    double size = 11;
    std::optional<StateColor> labelColor;  // the bar's by default; `over` is the selected colour
};

struct TabBarOptions {
    std::string id;
    std::optional<double> left, top;  // the top-left corner (0, 0 unless x, y are given)
    std::optional<double> x, y;       // the centre
    double width = 0;                 // 0: the width of the content area
    double height = 50;
    Color backgroundColor = theme::kBarBackground;
    Color lineColor = theme::kBarLine;  // the hairline along the top edge
    StateColor labelColor{theme::kInactiveLabel, theme::kTint};
    bool showIndicator = true;  // a bar under the selected tab
    std::vector<TabBarButton> buttons;
    std::function<void(const TabEvent&)> onPress;  // after the button's own onPress
};

// A bar of text tabs of equal width, one of them selected. A touch that ends on a tab selects it
// and calls its onPress, also when it was already selected. setSelected() selects from the app,
// calling onPress only when asked to simulate the press.
class TabBar : public Group {
  public:
    TabBar(Platform& platform, TabBarOptions options);

    void setSelected(size_t index, bool simulatePress = false);
    std::optional<size_t> selectedIndex() const { return selected_; }
    size_t numButtons() const { return options_.buttons.size(); }
    const std::string& buttonId(size_t index) const { return options_.buttons.at(index).id; }
    Text& label(size_t index) { return *labels_.at(index); }
    void setLabel(size_t index, const std::string& text);
    double barWidth() const { return width_; }
    double barHeight() const { return height_; }

  private:
    bool handleTouch(const TouchEvent& e);
    std::optional<size_t> tabAt(const TouchEvent& e) const;
    void drawSelection();
    void press(size_t index);
    StateColor colorsOf(size_t index) const;
    double cellWidth() const {
        return width_ / static_cast<double>(std::max<size_t>(1, options_.buttons.size()));
    }

    Platform platform_;
    TabBarOptions options_;
    std::optional<size_t> selected_;
    std::optional<size_t> pressed_;
    std::vector<std::shared_ptr<Text>> labels_;
    std::shared_ptr<Rect> indicator_;
};

std::shared_ptr<TabBar> newTabBar(Platform& platform, TabBarOptions options);

}  // namespace platform
