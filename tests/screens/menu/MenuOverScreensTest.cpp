// The open side menu in the real app, over the screens it pushes aside: what the pushed-aside screen
// draws stays on its own side of the menu's edge.

#include <gtest/gtest.h>

#include <QImage>

#include "tests/screens/support/MenuTest.h"
#include "tests/support/Replies.h"

namespace screentest {
namespace {

class MenuOverScreensTest : public MenuTest {
  public:
    void SetUp() override { startApp(replies::options()); }

    QImage openMenuShot(const std::string& name) {
        openMenu();
        EXPECT_TRUE(ctx.ports.sideMenu->isOpen()) << name;
        const std::string path = screenshotPath(name);
        EXPECT_TRUE(host.screenshot(path));
        return QImage(QString::fromStdString(path));
    }
};

TEST_F(MenuOverScreensTest, TheMenuOverTheHomeScreenIsTheMenuOverTheLegalNotice) {
    const QImage home = openMenuShot("open-menu-home");
    host.pressKey("back");
    advance(1000);
    goTo("PAGEINFO_Mentionslegales");
    advance(1000);
    const QImage legal = openMenuShot("open-menu-legal-notice");
    ASSERT_FALSE(home.isNull());
    ASSERT_EQ(home.size(), legal.size());

    // The menu's right part, beside the pushed-aside screen's edge at 230, from the top bar down:
    // the information button, the badges and the search bar's end.
    const double scale = home.width() / ctx.globals.W;
    int differing = 0, total = 0;
    for (int x = static_cast<int>(200 * scale); x < static_cast<int>(229 * scale); ++x) {
        for (int y = 0; y < home.height(); ++y) {
            ++total;
            if (home.pixel(x, y) != legal.pixel(x, y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "of " << total;
}

}  // namespace
}  // namespace screentest
