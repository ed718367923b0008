/*
 * Builds the close button that overlays share; the caller inserts it into its own view and decides
 * through onClose what closing means.
 */
#include "shell/overlays/OverlayChrome.h"

#include "shell/kit/Header.h"

namespace shell {

std::shared_ptr<platform::Button> makeCloseButton(app::AppContext& ctx, std::function<void()> onClose) {
    platform::ButtonOptions o;
    o.id = "btn_close";
    // With a content width of 320 the button reaches from 277.5 to 302.5.
    o.x = ctx.globals.W - 30;
    o.y = statusBarHeight(ctx) + 25;
    o.width = o.height = 25;
    o.defaultFile = o.overFile = "icons/Close.png";
    o.baseDir = ctx.sys.files.path(platform::Dir::Resource, "");
    o.onRelease = [onClose = std::move(onClose)](const platform::ButtonEvent&) { onClose(); };
    return platform::newButton(ctx.sys, std::move(o));
}

}  // namespace shell
