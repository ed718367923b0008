#pragma once

// Texts and rectangles placed by their top-left corner (anchors 0, 0): the way the detail blocks,
// the list and feed rows, the side menu's bands and the panels lay their pieces out, one under the
// other from a known top.

#include <memory>

#include "platform/display/Shapes.h"
#include "platform/display/Text.h"

namespace shell {

// The text of `options` in `color`, its top-left corner at (x, y).
std::shared_ptr<platform::Text> placedText(platform::TextOptions options, double x, double y,
                                           platform::Color color);

// A rectangle `w` by `h` filled with `fill`, its top-left corner at (x, y).
std::shared_ptr<platform::Rect> placedRect(double w, double h, double x, double y, platform::Color fill);

}  // namespace shell
