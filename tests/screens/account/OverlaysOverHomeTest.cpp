// The login and sign-up overlays in the real app, over its real home screen, opened from the side
// menu's user block as the user does it: the home search field out of view and its placement
// stopped while they are shown, started again on closing over home only, and their pictures.
#include <gtest/gtest.h>

#include "screens/home/HomeSearchField.h"
#include "tests/screens/account/OverlayTest.h"
#include "tests/support/AppParts.h"
#include "tests/support/Replies.h"
#include "tests/support/ScreenshotCheck.h"

namespace accounttest {
namespace {

class OverlaysOverHome : public OverlayTest {
  protected:
    void SetUp() override {
        ctx.config.rowTitleFont = platform::kSystemFontBold;
        configure();
        startApp(replies::options());
    }
    bool placing() const {
        return apptest::installed<screens::home::SearchFieldKeeper>(ctx.ports.home)->installed();
    }
    void open(const std::string& overlay) {
        if (overlay == "PAGE_Login")
            openLogin();
        else
            openSignUp();
        advance(500);
    }
    // The close button at the top right, under the status bar.
    void close() {
        ASSERT_TRUE(tapButton("btn_close"));
        advance(100);
        ASSERT_EQ(overlay(), "");
    }
};

TEST_F(OverlaysOverHome, TheHomeFieldIsAwayWhileShownAndBackOnClosingOverHome) {
    auto field = apptest::homeField(ctx);
    ASSERT_TRUE(field);
    ASSERT_TRUE(placing());
    const double homeX = field->x, homeY = field->y;
    ASSERT_GT(homeX, 0);
    for (const char* shown : {"PAGE_Login", "PAGE_Inscription"}) {
        SCOPED_TRACE(shown);
        open(shown);
        EXPECT_EQ(current(), "PAGE_Accueil");
        EXPECT_EQ(field->x, -1000);
        EXPECT_EQ(field->y, -1000);
        EXPECT_FALSE(placing());
        close();
        EXPECT_TRUE(placing());
        advance(100);
        EXPECT_EQ(field->x, homeX) << "placed again";
        EXPECT_EQ(field->y, homeY);
    }
}

TEST_F(OverlaysOverHome, ClosingOverAnotherScreenLeavesTheHomeFieldAway) {
    auto field = apptest::homeField(ctx);
    ASSERT_TRUE(field);
    goTo("PAGEINFO_Mentionslegales");
    advance(1000);
    ASSERT_EQ(current(), "PAGEINFO_Mentionslegales");
    ASSERT_FALSE(placing()) << "the home screen stopped it as it hid";
    const double awayX = field->x, awayY = field->y;
    open("PAGE_Login");
    close();
    EXPECT_FALSE(placing());
    advance(100);
    EXPECT_EQ(field->x, awayX) << "not brought onto the legal notice";
    EXPECT_EQ(field->y, awayY);
    EXPECT_LT(field->y, 0);
}

TEST_F(OverlaysOverHome, Pictures) {
    open("PAGE_Login");
    EXPECT_TRUE(testsupport::matchesReference(host, "account/PAGE_Login"));
    close();
    open("PAGE_Inscription");
    EXPECT_TRUE(testsupport::matchesReference(host, "account/PAGE_Inscription"));
}

}  // namespace
}  // namespace accounttest
