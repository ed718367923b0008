#pragma once

// The pulse of an unread badge, as the home tiles and the side menu draw it: every second, for as
// long as the badge exists, it shrinks to 0.8 in 500 ms and grows back in 500 ms; it is scaled as an
// image (platform::DisplayObject::scalesAsImage).

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Transitions.h"

namespace shell {

void pulseBadge(platform::RunLoop& loop, platform::Transitions& transitions,
                const std::shared_ptr<platform::Group>& badge);

}  // namespace shell
