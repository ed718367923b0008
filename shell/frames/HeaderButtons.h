#pragma once

// The buttons of a screen's header that several screens draw alike: the close button of the
// overlays and the back arrow beside the menu button.

#include <functional>
#include <memory>
#include <optional>

#include "app/AppContext.h"
#include "platform/widget/Button.h"

namespace shell {

// Where the close button stands and what it answers to.
struct CloseSpot {
    double fromRight = 30;    // its centre's distance from the right edge of the content
    std::optional<double> y;  // its centre's y: the status bar + 25 when none is given
    bool onPress = false;     // closes on the press (the settings screen), not when the touch ends
};

// The close button at the top right of a header: "icons/Close.png" (the same image while pressed),
// 25 by 25, id "btn_close", centred at (content width - 30, status bar + 25) unless the spot says
// otherwise. `onClose` runs when a touch on it ends.
std::shared_ptr<platform::Button> makeCloseButton(app::AppContext& ctx, std::function<void()> onClose,
                                                  CloseSpot spot = {});

// The back arrow standing where the close button does (the themes screen, whose only way out it
// is): "icons/Previous.png" (both states), id "btn_return", at the spot.
std::shared_ptr<platform::Button> makeCornerBackArrow(app::AppContext& ctx, std::function<void()> onBack,
                                                      CloseSpot spot = {});

// The back arrow: "icons/Previous.png" (both states) 25 by 25, id "btn_return", `posxbtnreturn`
// right of the menu button at x and level with it; `onBack` runs when a touch on it ends.
std::shared_ptr<platform::Button> makeBackArrow(app::AppContext& ctx, double menuButtonX,
                                                std::function<void()> onBack);

}  // namespace shell
