#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/Platform.h"
#include "platform/display/Shapes.h"
#include "platform/widget/Theme.h"

namespace platform {

class Switch;

struct SwitchEvent {
    Switch& target;
    bool isOn;  // the state shown when the event fires: onPress sees it before the flip
};

struct SwitchOptions {
    std::string id;
    std::optional<double> left, top;  // the top-left corner; else x, y is the centre
    double x = 0, y = 0;
    bool initialSwitchState = false;
    double scale = 1;  // drawn at this multiple of its usual 51 x 31 points
    Color onColor = theme::kSwitchOn;
    std::function<void(const SwitchEvent&)> onPress;    // the finger went down: the switch flips after it
    std::function<void(const SwitchEvent&)> onRelease;  // the finger lifted
};

// An on/off switch: a rounded track with a round knob. A press flips it (the knob slides over);
// setState() changes it from the app without calling back.
class Switch : public Group {
  public:
    Switch(Platform& platform, SwitchOptions options);

    bool isOn() const { return on_; }
    void setState(bool on, bool animated = false);
    const std::string& id() const { return options_.id; }

    static constexpr double kWidth = 51, kHeight = 31;

  private:
    bool handleTouch(const TouchEvent& e);
    void draw(bool animated);

    Platform platform_;
    SwitchOptions options_;
    bool on_;
    bool tracking_ = false;
    std::shared_ptr<RoundedRect> track_;
    std::shared_ptr<Circle> knob_, shadow_;
};

std::shared_ptr<Switch> newSwitch(Platform& platform, SwitchOptions options);

}  // namespace platform
