#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Text.h"
#include "platform/widget/Scroller.h"
#include "platform/widget/Theme.h"

namespace platform {

class PickerWheel;

struct PickerValue {
    size_t index = 0;  // from 0
    std::string value;
};

struct PickerEvent {
    PickerWheel& target;
    PickerValue selected;
};

struct PickerWheelOptions {
    std::string id;
    std::optional<double> left, top;  // the top-left corner; else x, y is the centre
    double x = 0, y = 0;
    double width = 280;
    double rowHeight = 32;
    int visibleRows = 5;  // the wheel's height in rows (odd, so one row sits in the middle)
    std::vector<std::string> labels;
    size_t startIndex = 0;
    std::string font = kSystemFont;
    double fontSize = 20;
    Color fontColor{0, 0, 0, 1};
    std::optional<Color> backgroundColor = Color{1, 1, 1, 1};
    // The user brought the wheel to rest on another entry (never for selectValue()).
    std::function<void(const PickerEvent&)> onValueSelected;
};

// One column of labels on a wheel: the entry in the middle band is the selected one. The user
// drags or flings it, or taps an entry to bring it to the middle; it always comes to rest on an
// entry, and onValueSelected runs when that entry differs from the one selected before.
class PickerWheel : public Scroller {
  public:
    PickerWheel(Platform& platform, PickerWheelOptions options);

    PickerValue getValue() const;
    // Selects from the app: the wheel moves there (over `time` ms) without calling back.
    void selectValue(size_t index, double time = 0);
    size_t numRows() const { return options_.labels.size(); }
    const std::string& id() const { return options_.id; }

  protected:
    Point contentSize() const override;
    void onScrolled() override;
    void onMotionEnded() override;
    void onTouchBegan(const TouchEvent& e, bool stoppedMotion) override;
    void onTouchEnded(const TouchEvent& e, bool cancelled) override;

  private:
    size_t indexAt(double position) const;
    double positionOf(size_t index) const { return -static_cast<double>(index) * options_.rowHeight; }

    PickerWheelOptions options_;
    std::vector<std::shared_ptr<Text>> labels_;
    size_t selected_ = 0;
    bool userMotion_ = false;  // the finger moved the wheel since it last came to rest
};

std::shared_ptr<PickerWheel> newPickerWheel(Platform& platform, PickerWheelOptions options);

}  // namespace platform
