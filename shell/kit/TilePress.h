#pragma once

// A tile of a scrolling column or grid (the home tiles, the getting-around tiles): it keeps the
// touch it began, hands it to its scroll view once the finger has moved up or down by more than
// `handOver` points (the tile then does nothing), and is released when the touch ends on it
// without having been taken over.

#include <functional>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"

namespace shell {

// The tile's touch listener's body: always keeps the touch.
bool pressTile(platform::Stage& stage, platform::DisplayObject& tile, const platform::TouchEvent& e,
               double handOver, const std::function<void()>& release);

}  // namespace shell
