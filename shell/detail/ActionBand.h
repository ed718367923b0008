#pragma once

// The action band of a detail page: a light grey band of buttons that share its width equally,
// separated by thin white lines. Each button is a picture with a label and a second line under it;
// a vertical drag of more than 10 points on a button scrolls the page instead.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "shell/detail/DetailPage.h"

namespace shell {

struct ActionButton {
    std::string id;
    std::string image, pressedImage;  // resource files
    std::string label, subline;
    platform::Color sublineColor;
    std::function<void()> onRelease;
};

inline constexpr double kActionBandHeight = 100;
inline constexpr double kActionButtonDrag = 10;

// The usual three: "VOIR SUR" / "LA CARTE" in grey; "APPELER" / the number without its blanks and
// "ENVOYER MAIL" / the address, in ZELKlightblue.
ActionButton mapAction(std::function<void()> onRelease);
ActionButton callAction(const app::AppContext& ctx, const std::string& tel, std::function<void()> onRelease);
ActionButton mailAction(const app::AppContext& ctx, const std::string& mail, std::function<void()> onRelease);

// The band, or nothing without buttons.
std::optional<DetailBlock> actionBand(app::AppContext& ctx, const std::vector<ActionButton>& buttons);

}  // namespace shell
