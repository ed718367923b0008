#pragma once

#include <functional>

namespace platform {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A touch in content units. xStart and yStart are where the finger went down.
struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;
    double xStart = 0, yStart = 0;
    double time = 0;
    int id = 0;
    DisplayObject* target = nullptr;  // the object whose listener receives the event
};

struct TapEvent {
    double x = 0, y = 0;
    int numTaps = 1;
    DisplayObject* target = nullptr;
};

// A listener returns true to consume the event (it then goes no further).
using TouchListener = std::function<bool(const TouchEvent&)>;
using TapListener = std::function<bool(const TapEvent&)>;

}  // namespace platform
