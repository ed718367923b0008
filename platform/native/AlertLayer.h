#pragma once

#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/native/NativeViews.h"

// The platform's own drawing of alerts and of the activity indicator, as display objects.
namespace platform::alerts {

// A modal alert centred on the content area: a dimming cover that takes every touch, a white box
// with the title, the message and one button per label (in a row when they fit, else stacked).
// `onPress` gets the 1-based index of a pressed button.
std::shared_ptr<Group> makeAlert(const AlertInfo& info, double contentWidth, double contentHeight,
                                 std::function<void(int)> onPress);

// The spinning activity indicator in the middle of the content area (it does not block touches).
std::shared_ptr<Group> makeIndicator(double contentWidth, double contentHeight);
// Turns the indicator's spokes to the step of time `now` (one step every 80 ms).
void turnIndicator(Group& indicator, double now);

}  // namespace platform::alerts
