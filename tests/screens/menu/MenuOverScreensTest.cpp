// The open side menu in the real app, over the screens it pushes aside: what the pushed-aside screen
// draws stays on its own side of the menu's edge, so that the menu's badges, its information button
// and the end of its search bar show whole.

#include <gtest/gtest.h>

#include "tests/screens/support/MenuTest.h"
#include "tests/support/Replies.h"
#include "tests/support/ScreenshotCheck.h"

namespace screentest {
namespace {

class MenuOverScreensTest : public MenuTest {
  public:
    void SetUp() override { startApp(replies::options()); }
};

TEST_F(MenuOverScreensTest, TheMenuOpenOverTheHomeScreenAndTheLegalNoticeShowsWhole) {
    openMenu();
    ASSERT_TRUE(ctx.ports.sideMenu->isOpen());
    EXPECT_TRUE(testsupport::matchesReference(host, "menu/open-over-home"));

    host.pressKey("back");
    advance(1000);
    goTo("PAGEINFO_Mentionslegales");
    advance(1000);
    openMenu();
    ASSERT_TRUE(ctx.ports.sideMenu->isOpen());
    EXPECT_TRUE(testsupport::matchesReference(host, "menu/open-over-legal-notice"));
}

}  // namespace
}  // namespace screentest
