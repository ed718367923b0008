/*
 * Draws an object on the stage just long enough to capture it to a file. Sizes come in as pixels
 * and are divided by the stage's scale for the layout, and the capture is given that scale to get
 * back to pixels.
 */
#include "shell/kit/Capture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ScreenCapture.h"

namespace shell {

bool saveImage(app::AppContext& ctx, const std::shared_ptr<platform::DisplayObject>& object,
               std::string_view fileName, double width, double height) {
    const std::string path = ctx.sys.files.path(platform::Dir::Documents, fileName);
    if (!object || path.empty() || fileName.empty()) return false;
    auto& stage = ctx.sys.stage;
    const double pixelsPerUnit = stage.area().scale > 0 ? stage.area().scale : 1;
    const double w = width / pixelsPerUnit, h = height / pixelsPerUnit;

    auto group = std::make_shared<platform::Group>();
    stage.insert(group);
    group->insert(object);
    object->x = ctx.globals.W / 2;
    object->y = ctx.globals.H / 2;
    const double ow = object->width(), oh = object->height();
    if (ow > 0 && oh > 0) {
        // The larger ratio makes the object cover the box: 100 by 50 in a box of 200 by 200 gives
        // 4, so it becomes 400 by 200 and its sides are cut off.
        const double factor = std::max(w / ow, h / oh);
        object->xScale = object->yScale = factor;
    }
    const platform::Bounds box{ctx.globals.W / 2 - w / 2, ctx.globals.H / 2 - h / 2,
                               ctx.globals.W / 2 + w / 2, ctx.globals.H / 2 + h / 2};
    const bool saved = platform::captureScreenArea(stage, box, path, pixelsPerUnit);
    group->removeSelf();
    return saved;
}

}  // namespace shell
