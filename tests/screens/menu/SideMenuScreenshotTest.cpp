// Pictures of the side menu as the user sees it, written under build/screenshots/menu.

#include <gtest/gtest.h>

#include "tests/screens/support/MenuHarness.h"

namespace screentest {
namespace {

class SideMenuScreenshotTest : public MenuHarness {
  protected:
    void configure() override {
        ctx.slots.find(app::SlotKind::Deal, 1)->unread = 4;
        ctx.slots.find(app::SlotKind::News, 1)->unread = 0;
    }
};

TEST_F(SideMenuScreenshotTest, OpenMenu) {
    openMenu();
    EXPECT_TRUE(host.screenshot(screenshotPath("open-menu")));
}

}  // namespace
}  // namespace screentest
