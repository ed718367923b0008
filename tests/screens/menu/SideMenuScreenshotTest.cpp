// Pictures of the side menu as the user sees it, compared with their references.

#include <gtest/gtest.h>

#include "tests/screens/support/MenuTest.h"
#include "tests/support/ScreenshotCheck.h"

namespace screentest {
namespace {

class SideMenuScreenshotTest : public MenuTest {
  protected:
    void configure() override {
        ctx.slots.find(app::SlotKind::Deal, 1)->unread = 4;
        ctx.slots.find(app::SlotKind::News, 1)->unread = 0;
    }
};

TEST_F(SideMenuScreenshotTest, OpenMenu) {
    openMenu();
    EXPECT_TRUE(testsupport::matchesReference(host, "menu/open-menu"));
}

}  // namespace
}  // namespace screentest
