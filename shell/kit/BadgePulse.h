#pragma once

// The pulse of an unread badge, as the home tiles and the side menu draw it: every second from a
// second after it is made, for as long as the badge exists, it shrinks to 0.8 in 500 ms and grows
// back in 500 ms (in-out quadratic both ways); it is scaled as an image
// (platform::DisplayObject::scalesAsImage).
//
// It moves only while the badge can be seen (`seen`, asked before each frame): a badge that is
// hidden, or under the stage, runs no frames, and takes up the beat where it stands when it is seen
// again. `seen` must change only with what the run loop runs (see RunLoop::addFrameListener).

#include <functional>
#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/display/DisplayObject.h"

namespace shell {

void pulseBadge(platform::RunLoop& loop, const std::shared_ptr<platform::Group>& badge,
                std::function<bool()> seen);

// The badge's own visibility on the stage, for a badge nothing covers.
std::function<bool()> shownOnStage(const std::shared_ptr<platform::Group>& badge);

}  // namespace shell
