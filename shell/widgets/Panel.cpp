/*
 * Keeps a container at one of two positions, both worked out once in the constructor from the
 * chosen edge and the panel's size. show and hide differ only in the target, easing and state name
 * that they hand to slide, which replaces the slide under way with a new transition.
 */
#include "shell/widgets/Panel.h"

namespace shell {

namespace {

platform::Point defaultSize(const app::AppContext& ctx, PanelLocation where) {
    const double w = ctx.sys.stage.viewableWidth(), h = ctx.sys.stage.viewableHeight();
    if (where == PanelLocation::Left || where == PanelLocation::Right) return {0.33 * w, h};
    return {w, 0.33 * h};
}

}  // namespace

Panel::Panel(app::AppContext& ctx, PanelOptions options)
    : Container(0, 0), ctx_(ctx), options_(std::move(options)) {
    const platform::Point size = defaultSize(ctx, options_.location);
    // The size must be set before the switch, whose cases read width() and height().
    setSize(options_.width.value_or(size.x), options_.height.value_or(size.y));
    // The visible area starts at the content origin: the content area fills the screen.
    const double visibleW = ctx.sys.stage.viewableWidth(), visibleH = ctx.sys.stage.viewableHeight();
    const double cx = visibleW / 2, cy = visibleH / 2;
    // The anchor sits on the edge that faces the screen, so at rest that edge touches the screen's
    // border. A left panel on a content width of 320 is 105.6 wide and moves its right edge from x
    // 0 to 105.6.
    switch (options_.location) {
        case PanelLocation::Left:
            anchorX = 1;
            anchorY = 0.5;
            rest_ = {0, cy};
            shown_ = {width(), cy};
            break;
        case PanelLocation::Right:
            anchorX = 0;
            anchorY = 0.5;
            rest_ = {visibleW, cy};
            shown_ = {visibleW - width(), cy};
            break;
        case PanelLocation::Top:
            anchorX = 0.5;
            anchorY = 1;
            rest_ = {cx, 0};
            shown_ = {cx, height()};
            break;
        case PanelLocation::Bottom:
            anchorX = 0.5;
            anchorY = 0;
            rest_ = {cx, visibleH};
            shown_ = {cx, visibleH - height()};
            break;
    }
    x = rest_.x;
    y = rest_.y;
}

void Panel::show() {
    slide(shown_, options_.inEasing, "shown");
}

void Panel::hide() {
    slide(rest_, options_.outEasing, "hidden");
}

void Panel::slide(platform::Point to, platform::Easing easing, const char* state) {
    if (isRemoved()) return;
    // Without this, a hide during a show would leave two transitions pulling at the same x and y.
    ctx_.sys.transitions.cancel(moving_);
    platform::TransitionParams move;
    move.time = options_.speed;
    move.x = to.x;
    move.y = to.y;
    move.easing = easing;
    if (options_.onComplete) {
        // Set before the transition starts, so onComplete can read which way the panel went.
        completeState = state;
        move.onComplete = options_.onComplete;
    }
    // shared_from_this needs a panel owned by a shared pointer, as newPanel makes it.
    moving_ = ctx_.sys.transitions.to(shared_from_this(), std::move(move));
}

std::shared_ptr<Panel> newPanel(app::AppContext& ctx, PanelOptions options) {
    return std::make_shared<Panel>(ctx, std::move(options));
}

}  // namespace shell
