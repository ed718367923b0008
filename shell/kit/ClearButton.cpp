/*
 * Makes a hidden button whose press runs the given action. The form that asks for it decides when
 * it shows.
 */
#include "shell/kit/ClearButton.h"

namespace shell {

std::shared_ptr<platform::Button> makeClearButton(app::AppContext& ctx, std::string id, double x, double y,
                                                  double size, std::function<void()> onPress) {
    platform::ButtonOptions o;
    o.id = std::move(id);
    o.x = x;
    o.y = y;
    o.width = o.height = size;
    o.defaultFile = o.overFile = "graphicsCommon/deleteinput_btn.png";
    o.baseDir = ctx.sys.files.path(platform::Dir::Resource, "");
    // The action is called without a check, so onPress must not be empty.
    o.onPress = [press = std::move(onPress)](const platform::ButtonEvent&) { press(); };
    auto button = platform::newButton(ctx.sys, std::move(o));
    button->isVisible = false;
    return button;
}

}  // namespace shell
