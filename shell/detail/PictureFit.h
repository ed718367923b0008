#pragma once

// How a detail page's photo takes its box (the picture frame's, a carousel page's), and the one
// way it comes in: centred in the box, faded in over 500 ms.

#include <memory>
#include <string>

#include "app/AppContext.h"
#include "platform/display/Image.h"

namespace shell {

enum class PictureFit {
    // 200 points high, or the box's width less 20 when that would be wider (small photos are
    // enlarged): the deal detail, the feed details.
    Centred,
    // Stretched over the whole box: the news photo, the merchant page.
    Fill,
};

inline constexpr double kPhotoFade = 500;
inline constexpr double kFittedPhotoHeight = 200;

// Sizes the photo for a box of w by h, puts it at the origin of `on` (the box's centre) under that
// name, transparent, and fades it in.
void fadeInPhoto(app::AppContext& ctx, platform::Group& on, const std::shared_ptr<platform::Image>& photo,
                 PictureFit fit, double w, double h, std::string name);

}  // namespace shell
