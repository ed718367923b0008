#pragma once

#include "platform/display/Geometry.h"

namespace platform {

// A colour at rest and while the finger presses (or, for tabs and segments, when selected).
struct StateColor {
    Color normal;
    Color over;
};

}  // namespace platform

// The look of the widget set: a flat phone style (tinted controls, hairline separators, white
// surfaces). Screens override colours, fonts and sizes through each widget's options.
namespace platform::theme {

inline const Color kTint = Color::rgb255(0, 122, 255);       // selected labels, outlines
inline const Color kSwitchOn = Color::rgb255(76, 217, 100);  // an "on" switch track
inline const Color kSwitchOffBorder = Color::rgb255(229, 229, 234);
inline const Color kSeparator = Color::rgb255(200, 199, 204);   // table row lines
inline const Color kRowPressed = Color::rgb255(217, 217, 217);  // a row under the finger
inline const Color kBarBackground = Color::rgb255(247, 247, 247);
inline const Color kBarLine = Color::rgb255(178, 178, 178);
inline const Color kInactiveLabel = Color::rgb255(146, 146, 146);
inline const Color kScrollBar = Color::grey(0, 0.45);
inline const Color kPickerLine = Color::rgb255(200, 199, 204);

inline constexpr double kHairline = 0.5;  // one device pixel at the usual content scale of 2

}  // namespace platform::theme
