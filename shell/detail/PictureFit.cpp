/*
 * Sizes one photo to its box, centres it in the group and starts the transition that reveals it.
 */
#include "shell/detail/PictureFit.h"

#include "shell/kit/PageFrame.h"

namespace shell {

void fadeInPhoto(app::AppContext& ctx, platform::Group& on, const std::shared_ptr<platform::Image>& photo,
                 PictureFit fit, double w, double h, std::string name) {
    if (fit == PictureFit::Fill) {
        photo->setSize(w, h);
    } else {
        fitImage(*photo, w - 20, kFittedPhotoHeight, true);
    }
    photo->x = 0;
    photo->y = 0;
    // Made transparent before the insert, so it never shows at full strength ahead of the fade.
    photo->alpha = 0;
    photo->name = std::move(name);
    on.insert(photo);
    ctx.sys.transitions.to(photo, {.time = kPhotoFade, .alpha = 1});
}

}  // namespace shell
