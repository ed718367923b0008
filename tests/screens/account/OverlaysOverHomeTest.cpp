// The login and sign-up overlays over the real home screen: the home search field out of view and
// its placement stopped while they are shown, started again on closing over home only, and their
// pictures.
#include <gtest/gtest.h>

#include "screens/home/HomeSearchField.h"
#include "shell/kit/Header.h"
#include "tests/screens/app/AppScreens.h"
#include "tests/support/AppParts.h"
#include "tests/support/ScreenshotCheck.h"

using namespace appscreens;

namespace {

class OverlaysOverHome : public ::testing::Test {
  protected:
    OverlaysOverHome() {
        app.ctx.config.activIDuser = true;
        app.host.scenes.gotoScene("PAGE_Accueil");
        app.advance(3000);
    }
    bool placing() const {
        return apptest::installed<screens::home::SearchFieldKeeper>(app.ctx.ports.home)->installed();
    }
    void open(const char* overlay) {
        // As the side menu's user block opens them.
        platform::OverlayOptions shown;
        shown.isModal = true;
        shown.time = 0;
        app.host.scenes.showOverlay(overlay, shown);
        app.advance(100);
        ASSERT_EQ(app.overlay(), overlay);
    }
    void close() {
        // The close button at the top right, under the status bar.
        app.host.tap(app.ctx.globals.W - 30, shell::statusBarHeight(app.ctx) + 25);
        app.advance(100);
        ASSERT_EQ(app.overlay(), "");
    }

    AppScreens app;
};

TEST_F(OverlaysOverHome, TheHomeFieldIsAwayWhileShownAndBackOnClosingOverHome) {
    auto field = apptest::homeField(app.ctx);
    ASSERT_TRUE(field);
    ASSERT_TRUE(placing());
    const double homeX = field->x;
    ASSERT_GT(homeX, 0);
    for (const char* overlay : {"PAGE_Login", "PAGE_Inscription"}) {
        SCOPED_TRACE(overlay);
        open(overlay);
        app.advance(500);
        EXPECT_EQ(field->x, -1000);
        EXPECT_EQ(field->y, -1000);
        EXPECT_FALSE(placing());
        EXPECT_EQ(app.current(), "PAGE_Accueil");
        close();
        EXPECT_TRUE(placing());
        app.advance(100);
        EXPECT_EQ(field->x, homeX) << "placed again";
    }
}

TEST_F(OverlaysOverHome, ClosingOverAnotherScreenLeavesTheHomeFieldAway) {
    auto field = apptest::homeField(app.ctx);
    ASSERT_TRUE(field);
    app.host.scenes.gotoScene("PAGE_Parametres");
    app.advance(600);
    ASSERT_EQ(app.current(), "PAGE_Parametres");
    ASSERT_FALSE(placing()) << "the home screen stopped it as it hid";
    open("PAGE_Login");
    close();
    EXPECT_FALSE(placing());
    app.advance(100);
    EXPECT_EQ(field->x, -1000) << "not brought onto the settings screen";
}

TEST_F(OverlaysOverHome, Pictures) {
    open("PAGE_Login");
    app.advance(500);
    EXPECT_TRUE(testsupport::matchesReference(app.host, "account/PAGE_Login"));
    close();
    open("PAGE_Inscription");
    app.advance(500);
    EXPECT_TRUE(testsupport::matchesReference(app.host, "account/PAGE_Inscription"));
}

}  // namespace
