// moveWebview: the web view of a web-view screen follows the scene stage that the side menu slides.
#include <gtest/gtest.h>

#include "shell/overlays/MoveWebview.h"
#include "tests/screens/OverlayTest.h"
#include "tests/support/AppParts.h"

using overlaytest::OverlayTest;
using shell::WebviewForm;

namespace {

struct XCase {
    WebviewForm form;
    double stageX, viewX;
};

class WebviewPlacement : public OverlayTest, public ::testing::WithParamInterface<XCase> {};

TEST_P(WebviewPlacement, FollowsTheStageEveryFrame) {
    const XCase& c = GetParam();
    const double w = ctx.globals.W;
    auto view = host.native.newWebView(c.form == WebviewForm::Centre ? w / 2 : 0, 200, w, 300);
    if (c.form == WebviewForm::Edge) view->anchorX = 0;
    shell::installMoveWebview(ctx, view, c.form);
    host.scenes.stageGroup().x = c.stageX;
    host.advance(20);
    EXPECT_DOUBLE_EQ(view->x, c.viewX);
    shell::removeMoveWebview(ctx);
}

INSTANTIATE_TEST_SUITE_P(Cases, WebviewPlacement,
                         ::testing::Values(XCase{WebviewForm::Edge, 0, 0}, XCase{WebviewForm::Edge, 120, 120},
                                           XCase{WebviewForm::Edge, 200, 200},
                                           XCase{WebviewForm::Edge, 201, 3201},
                                           XCase{WebviewForm::Edge, 230, 3230},
                                           XCase{WebviewForm::Centre, 0, 160},
                                           XCase{WebviewForm::Centre, 230, 390},
                                           // The search pushes the stage beyond the screen.
                                           XCase{WebviewForm::Centre, 325, 485}));

TEST_F(OverlayTest, OneListenerThatSkipsAnEmptyKeyAndGivesWayToTheNextScreen) {
    auto laville = host.native.newWebView(0, 200, 320, 300);
    laville->anchorX = 0;
    shell::installMoveWebview(ctx, laville, WebviewForm::Edge);
    host.scenes.stageGroup().x = 100;
    host.advance(20);
    EXPECT_DOUBLE_EQ(laville->x, 100);

    // The screen removes its view and lets it go: frames go on without a view to move.
    laville->removeSelf();
    laville.reset();
    host.advance(50);

    // The next web-view screen installs its own; the earlier listener no longer runs.
    auto contest = host.native.newWebView(160, 200, 320, 300);
    auto stale = host.native.newWebView(0, 200, 320, 300);
    shell::installMoveWebview(ctx, contest, WebviewForm::Centre);
    host.scenes.stageGroup().x = 230;
    host.advance(20);
    EXPECT_DOUBLE_EQ(contest->x, 390);
    EXPECT_DOUBLE_EQ(stale->x, 0);

    shell::removeMoveWebview(ctx);
    EXPECT_EQ(ctx.globals.moveWebview, 0u);
    host.scenes.stageGroup().x = 0;
    host.advance(20);
    EXPECT_DOUBLE_EQ(contest->x, 390);
    shell::removeMoveWebview(ctx);  // nothing installed: nothing happens
}

}  // namespace
