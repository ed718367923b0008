#include "shell/overlays/MoveWebview.h"

#include <optional>

#include "platform/native/NativeView.h"

namespace shell {

namespace {

// Beyond this stage x the edge-form view leaves the screen.
constexpr double kEdgeLimit = 200;
constexpr double kOutOfSight = 3000;

}  // namespace

double webviewX(WebviewForm form, double stageX, double contentWidth) {
    if (form == WebviewForm::Centre) return contentWidth / 2 + stageX;
    return stageX <= kEdgeLimit ? stageX : stageX + kOutOfSight;
}

void installMoveWebview(app::AppContext& ctx, std::weak_ptr<platform::WebView> webView, WebviewForm form) {
    removeMoveWebview(ctx);
    app::AppContext* c = &ctx;
    // The view's x for the stage's place; none once the view is gone.
    auto place = [c, webView, form]() -> std::optional<double> {
        const auto view = webView.lock();
        if (!view || view->isRemoved()) return std::nullopt;
        return webviewX(form, c->sys.scenes.stageGroup().x, c->globals.W);
    };
    // It runs on the frames where the view is not where the stage's place puts it.
    ctx.globals.moveWebview = ctx.sys.loop.addFrameListener(
        [webView, place](double) {
            if (const auto x = place()) webView.lock()->x = *x;
        },
        {},
        [webView, place] {
            const auto x = place();
            return x && webView.lock()->x != *x;
        });
}

void removeMoveWebview(app::AppContext& ctx) {
    if (ctx.globals.moveWebview == 0) return;
    ctx.sys.loop.removeFrameListener(ctx.globals.moveWebview);
    ctx.globals.moveWebview = 0;
}

}  // namespace shell
