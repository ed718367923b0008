#pragma once

// Pieces that several overlays draw alike.

#include <functional>
#include <memory>

#include "app/AppContext.h"
#include "platform/widget/Button.h"

namespace shell {

// The close button at the top right of an overlay's header: "icons/Close.png" (the same image
// while pressed), 25 by 25, centred at (content width - 30, status bar + 25). `onClose` runs when a
// touch on it ends.
std::shared_ptr<platform::Button> makeCloseButton(app::AppContext& ctx, std::function<void()> onClose);

}  // namespace shell
