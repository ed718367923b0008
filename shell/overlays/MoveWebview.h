#pragma once

// Keeps the native web view of a web-view screen in step with the scene stage, which the side menu
// slides to the right. Native views float above the display tree, so the stage does not carry
// them: `moveWebview` moves the view on every frame.

#include <memory>

#include "app/AppContext.h"

namespace shell {

enum class WebviewForm {
    // The view is placed by its centre and slides with the page.
    Centre,
    // The view is placed by its left edge; it slides with the page while the stage is at most 200
    // to the right and leaves the screen (3000 further right) beyond, so that it never covers the
    // open side menu.
    Edge,
};

// The view's x for a stage at stageX: the centre, or the left edge, as the form says.
double webviewX(WebviewForm form, double stageX, double contentWidth);

// Installs the one per-frame `moveWebview` for the screen's web view, replacing the listener another
// screen installed. Each frame it moves the view; a view the screen removed, or let go, is skipped.
void installMoveWebview(app::AppContext& ctx, std::weak_ptr<platform::WebView> view, WebviewForm form);
// Removes it (nothing happens when none is installed).
void removeMoveWebview(app::AppContext& ctx);

}  // namespace shell
