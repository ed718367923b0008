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
// "ENVOYER MAIL" / the address (cut by ellips at `mailCut` bytes when above 0), in ZELKlightblue.
ActionButton mapAction(std::function<void()> onRelease);
ActionButton callAction(const app::AppContext& ctx, const std::string& tel, std::function<void()> onRelease);
ActionButton mailAction(const app::AppContext& ctx, const std::string& mail, std::function<void()> onRelease,
                        int mailCut = 0);
// The merchant page's button of a record that has one: "VOIR LA FICHE" / "COMMERCANT" in ZELKpink
// ("graphicsCommon/gocommerce_btn.png", pressed "graphicsCommon/gocommerce_btn_up.png").
ActionButton merchantPageAction(const app::AppContext& ctx, std::function<void()> onRelease);

// The call and mail columns of a merchant, whose `tel` and `mail` are "0" when it has none: each
// only when the value is set and is what it claims to be (telAddress, mailtoAddress of
// shell/kit/ContactAddresses.h), so that a column never offers what cannot be opened. Their taps
// ask first (askToCall, askToMail), after `onTap` (when given) has been told "Appeler" or "Envoi
// mail"; the mail's second line is cut at `mailCut` bytes.
std::vector<ActionButton> contactActions(app::AppContext& ctx, const std::optional<std::string>& tel,
                                         const std::optional<std::string>& mail, int mailCut = 0,
                                         std::function<void(const char*)> onTap = {});

// The band, or nothing without buttons. A button without an image keeps its column empty (its
// separating line drawn), for a button the page draws there itself.
std::optional<DetailBlock> actionBand(app::AppContext& ctx, const std::vector<ActionButton>& buttons);

}  // namespace shell
