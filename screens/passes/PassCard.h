#pragma once

// The pass card of a code pass (`monCongresScreen`): on a panel in the palette's pink over the
// content area, the title in white, a white card with rounded corners (the content width less 40,
// 260 high) holding the pass's picture over its caption (upper-cased) and the badge at its top
// right corner, and under the card the log-out button "se deconnecter".
//
// The picture comes from the ImageCache, downloaded into it when it is not there yet; a pass
// without a picture, or one whose picture cannot be had, shows the card without it. A pass with an
// emblem (the tourism pass's plane) shows that resource picture, 250 by 250, at the card's centre
// instead, its caption (bold, 10 points) centred over it.

#include <functional>
#include <memory>
#include <string>

#include "app/AppContext.h"
#include "platform/display/DisplayObject.h"

namespace screens::passes {

struct PassCardTexts {
    std::string title;    // above the card
    std::string caption;  // in the card, upper-cased
    std::string photo;    // the picture's address, or ""
    std::string emblem;   // a resource picture in place of the photo, or ""
};

inline constexpr double kPassCardFade = 500;

std::shared_ptr<platform::Group> makePassCard(app::AppContext& ctx, double top, const PassCardTexts& texts,
                                              std::function<void()> onLogOut);

}  // namespace screens::passes
