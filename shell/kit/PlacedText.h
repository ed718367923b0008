#pragma once

// A text placed by its top-left corner (anchors 0, 0): the way the detail blocks, the list rows
// and the feed rows lay their texts out, one under the other from a known top.

#include <memory>

#include "platform/display/Text.h"

namespace shell {

// The text of `options` in `color`, its top-left corner at (x, y).
std::shared_ptr<platform::Text> placedText(platform::TextOptions options, double x, double y,
                                           platform::Color color);

}  // namespace shell
