// Pictures of the side menu as the user sees it, written under build/screenshots/menu.

#include <gtest/gtest.h>

#include "tests/screens/support/MenuHarness.h"

namespace screentest {
namespace {

class SideMenuScreenshotTest : public MenuHarness {
  protected:
    void configure() override {
        ctx.glob.nb_bp[""] = 4;
        ctx.glob.nb_actu[""] = 0;
    }
};

TEST_F(SideMenuScreenshotTest, OpenMenu) {
    openMenu();
    EXPECT_TRUE(host.screenshot(screenshotPath("open-menu")));
}

}  // namespace
}  // namespace screentest
