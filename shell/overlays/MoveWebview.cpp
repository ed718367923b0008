#include "shell/overlays/MoveWebview.h"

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
    ctx.globals.moveWebview = ctx.sys.loop.addFrameListener([c, webView, form](double) {
        const auto view = webView.lock();
        if (!view || view->isRemoved()) return;
        view->x = webviewX(form, c->sys.scenes.stageGroup().x, c->globals.W);
    });
}

void removeMoveWebview(app::AppContext& ctx) {
    if (ctx.globals.moveWebview == 0) return;
    ctx.sys.loop.removeFrameListener(ctx.globals.moveWebview);
    ctx.globals.moveWebview = 0;
}

}  // namespace shell
