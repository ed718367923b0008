/*
 * Builds a header's close button and back arrows from one shared set of options, a small square
 * icon with the same image in both states. The two corner buttons go through cornerButton, which
 * turns a CloseSpot into a position and a choice of event; makeBackArrow takes its place from the
 * menu button instead and answers on release. The caller's action is moved into the button's
 * handler, so whatever it captures by reference must outlive the button.
 */
#include "shell/frames/HeaderButtons.h"

#include "shell/kit/Header.h"

namespace shell {

namespace {

platform::ButtonOptions headerIcon(app::AppContext& ctx, const char* id, const char* file) {
    platform::ButtonOptions o;
    o.id = id;
    o.width = o.height = 25;
    o.defaultFile = o.overFile = file;
    o.baseDir = ctx.sys.files.path(platform::Dir::Resource, "");
    return o;
}

// A header icon at the top right of the content.
std::shared_ptr<platform::Button> cornerButton(app::AppContext& ctx, const char* id, const char* file,
                                               std::function<void()> action, CloseSpot spot) {
    platform::ButtonOptions o = headerIcon(ctx, id, file);
    o.x = ctx.globals.W - spot.fromRight;
    // A given y replaces the whole sum, status bar included.
    o.y = spot.y.value_or(statusBarHeight(ctx) + 25);
    auto run = [action = std::move(action)](const platform::ButtonEvent&) { action(); };
    // One handler is set, not both, so a single touch cannot run the action twice.
    if (spot.onPress) {
        o.onPress = std::move(run);
    } else {
        o.onRelease = std::move(run);
    }
    return platform::newButton(ctx.sys, std::move(o));
}

}  // namespace

std::shared_ptr<platform::Button> makeCloseButton(app::AppContext& ctx, std::function<void()> onClose,
                                                  CloseSpot spot) {
    return cornerButton(ctx, "btn_close", "icons/Close.png", std::move(onClose), spot);
}

std::shared_ptr<platform::Button> makeCornerBackArrow(app::AppContext& ctx, std::function<void()> onBack,
                                                      CloseSpot spot) {
    return cornerButton(ctx, "btn_return", "icons/Previous.png", std::move(onBack), spot);
}

std::shared_ptr<platform::Button> makeBackArrow(app::AppContext& ctx, double menuButtonX,
                                                std::function<void()> onBack) {
    platform::ButtonOptions o = headerIcon(ctx, "btn_return", "icons/Previous.png");
    o.x = menuButtonX + ctx.config.posxbtnreturn;
    o.y = 25 + statusBarHeight(ctx);
    o.onRelease = [onBack = std::move(onBack)](const platform::ButtonEvent&) { onBack(); };
    return platform::newButton(ctx.sys, std::move(o));
}

}  // namespace shell
