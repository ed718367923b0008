// The side menu's motion, driven by a finger: the drag of the screen, the menu button, the dim
// catcher, the pictogram animation and every way the menu closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/display/Image.h"
#include "tests/screens/support/MenuTest.h"
#include "tests/support/AppParts.h"

namespace screentest {
namespace {

class SideMenuMotionTest : public MenuTest {
  public:
    // The largest stage x seen on the frames of the next `ms`.
    double maxStageXDuring(double ms) {
        double maxX = stageX();
        const auto id = host.loop.addFrameListener([&](double) { maxX = std::max(maxX, stageX()); });
        advance(ms);
        host.loop.removeFrameListener(id);
        return maxX;
    }
    bool catcherUp() const {
        return apptest::sideMenu(ctx).catcher() != nullptr && !apptest::sideMenu(ctx).catcher()->isRemoved();
    }
    double listOffset() const { return menuList().getContentPosition().y; }
    // The pictograms of the drawn menu rows.
    std::vector<platform::DisplayObject*> pictos() const {
        std::vector<platform::DisplayObject*> out;
        for (std::size_t i = 0; i < menuList().getNumRows(); ++i) {
            platform::Row* row = menuList().getRowAtIndex(i);
            if (!row) continue;
            for (const auto& c : row->children())
                if (c->name == "rowPicto") out.push_back(c.get());
        }
        return out;
    }
};

struct SnapCase {
    double dx;
    bool opens;
};

class DragSnapTest : public SideMenuMotionTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(DragSnapTest, ADragOpensTheMenuOnlyPast150) {
    const SnapCase c = GetParam();
    dragStage(c.dx);
    advance(600);
    EXPECT_DOUBLE_EQ(stageX(), c.opens ? 230 : 0);
    EXPECT_EQ(ctx.ports.sideMenu->isOpen(), c.opens);
    EXPECT_EQ(catcherUp(), c.opens);
    EXPECT_DOUBLE_EQ(field().x, c.opens ? 40 : -1000);
}

INSTANTIATE_TEST_SUITE_P(Threshold, DragSnapTest,
                         ::testing::Values(SnapCase{150, false}, SnapCase{151, true}, SnapCase{60, false},
                                           SnapCase{229, true}));

TEST_F(SideMenuMotionTest, TheStageFollowsTheFingerWithin0And230) {
    const double y = ctx.globals.H / 2;
    host.touchDown(20, y);
    advance(20);
    host.touchMove(420, y);
    advance(20);
    EXPECT_DOUBLE_EQ(stageX(), 230);
    // The search field shows only while the stage is fully open.
    EXPECT_DOUBLE_EQ(field().x, 40);
    host.touchMove(200, y);
    advance(20);
    EXPECT_DOUBLE_EQ(stageX(), 180);
    EXPECT_DOUBLE_EQ(field().x, -1000);
    host.touchMove(-300, y);
    advance(20);
    EXPECT_DOUBLE_EQ(stageX(), 0);
    host.touchUp(-300, y);
    advance(400);
    EXPECT_DOUBLE_EQ(stageX(), 0);
    EXPECT_FALSE(ctx.ports.sideMenu->isOpen());
}

TEST_F(SideMenuMotionTest, ATouchThatDoesNotMoveLeavesTheMenuClosed) {
    host.tap(160, ctx.globals.H / 2);
    advance(400);
    EXPECT_DOUBLE_EQ(stageX(), 0);
    EXPECT_FALSE(ctx.ports.sideMenu->isOpen());
}

TEST_F(SideMenuMotionTest, TheMenuButtonOpensAndTheCatcherDimsAndCloses) {
    tapMenuButton();
    advance(200);
    // Still opening: not yet open, no catcher.
    EXPECT_FALSE(ctx.ports.sideMenu->isOpen());
    EXPECT_FALSE(catcherUp());
    advance(300);
    EXPECT_DOUBLE_EQ(stageX(), 230);
    EXPECT_TRUE(ctx.ports.sideMenu->isOpen());
    ASSERT_TRUE(catcherUp());
    EXPECT_DOUBLE_EQ(apptest::sideMenu(ctx).catcher()->x, 230);
    advance(600);
    EXPECT_NEAR(apptest::sideMenu(ctx).catcher()->alpha, 0.3, 1e-9);

    // The screen's own menu button lies under the catcher: the tap closes the menu instead.
    menuList().scrollToY({-60, 0, {}});
    advance(50);
    host.tap(22.5 + 230, 25 + statusBar());
    EXPECT_FALSE(ctx.ports.sideMenu->isOpen());
    EXPECT_FALSE(catcherUp());
    advance(500);
    EXPECT_DOUBLE_EQ(stageX(), 0);
    EXPECT_DOUBLE_EQ(field().x, -1000);
    EXPECT_DOUBLE_EQ(listOffset(), 0);
    // Closed once: the home screen did not see the tap, and nothing opened again.
    EXPECT_FALSE(ctx.ports.sideMenu->isOpen());
    EXPECT_EQ(current(), "PAGE_Accueil");
}

TEST_F(SideMenuMotionTest, OpeningByDragScrollsTheListToItsTopButTheToggleDoesNot) {
    openMenu();
    menuList().scrollToY({-60, 0, {}});
    advance(50);
    // Closing by the toggle (the home screen's "Plus" tile) leaves the list 100 down.
    ctx.ports.sideMenu->action_btnMenu();
    advance(600);
    EXPECT_DOUBLE_EQ(stageX(), 0);
    EXPECT_DOUBLE_EQ(listOffset(), -100);
    openMenu();
    EXPECT_DOUBLE_EQ(listOffset(), -100);
    host.tap(280, ctx.globals.H / 2);  // the catcher
    advance(600);
    menuList().scrollToY({-60, 0, {}});
    advance(50);
    dragStage(200);
    advance(600);
    EXPECT_TRUE(ctx.ports.sideMenu->isOpen());
    EXPECT_DOUBLE_EQ(listOffset(), 0);
}

TEST_F(SideMenuMotionTest, TheToggleDuringTheSnapClosesTheMenu) {
    dragStage(200);  // released: the stage snaps open over 200 ms, the menu counts as open at once
    EXPECT_TRUE(ctx.ports.sideMenu->isOpen());
    ctx.ports.sideMenu->action_btnMenu();
    advance(600);
    EXPECT_DOUBLE_EQ(stageX(), 0);
    EXPECT_FALSE(ctx.ports.sideMenu->isOpen());
    EXPECT_FALSE(catcherUp());
    EXPECT_DOUBLE_EQ(field().x, -1000);
}

TEST_F(SideMenuMotionTest, PictogramsPopInWhenTheStagePasses50AndShrinkWhenItComesBack) {
    auto before = pictos();
    ASSERT_FALSE(before.empty());
    for (auto* p : before) {
        EXPECT_DOUBLE_EQ(p->xScale, 0.1);
        EXPECT_DOUBLE_EQ(p->alpha, 0);
    }
    openMenu();
    for (auto* p : pictos()) {
        EXPECT_NEAR(p->xScale, 1, 1e-9);
        EXPECT_DOUBLE_EQ(p->alpha, 1);
    }
    // The last one pops in after the others: 30 ms per row index.
    host.tap(280, ctx.globals.H / 2);
    advance(1000);
    for (auto* p : pictos()) {
        EXPECT_NEAR(p->xScale, 0.1, 1e-9);
        EXPECT_NEAR(p->alpha, 0, 1e-9);
    }
}

TEST_F(SideMenuMotionTest, AStageThatPasses50AndComesBackWithinATickStartsNoAnimation) {
    advance(100);  // right after a tick
    const double y = ctx.globals.H / 2;
    host.touchDown(20, y);
    host.touchMove(100, y);
    advance(30);
    host.touchMove(20, y);
    advance(30);
    host.touchUp(20, y);
    advance(500);
    for (auto* p : pictos()) EXPECT_DOUBLE_EQ(p->xScale, 0.1);
}

// ---- Every way the menu closes -------------------------------------------------------------------

struct CloseCase {
    std::string name;
    bool multiTown = false;
    // Brings the menu to the state the trigger starts from (open by default).
    std::function<void(SideMenuMotionTest&)> setup;
    std::function<void(SideMenuMotionTest&)> trigger;
    double farthest;                   // the stage's largest x from the trigger on
    double closesIn;                   // ms from the trigger until the stage is back at 0
    std::optional<double> listOffset;  // where the list ends up, when it is moved
    double fieldX = -1000;
    std::string scene = "PAGE_Accueil";
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class WaysToCloseTest : public SideMenuMotionTest, public ::testing::WithParamInterface<CloseCase> {
  protected:
    void configure() override {
        if (GetParam().multiTown) ctx.options.multivilles.go = true;
    }
};

TEST_P(WaysToCloseTest, EachWayLeavesTheMenuClosed) {
    const CloseCase& c = GetParam();
    if (c.multiTown) ctx.ports.sideMenu->addcitiesbtns();
    if (c.setup) {
        c.setup(*this);
    } else {
        openMenu();
        menuList().scrollToY({-40, 0, {}});
        advance(50);
    }
    const double before = listOffset();
    // The stage's way back, frame by frame, from the trigger on.
    const double start = host.now();
    double farthest = stageX();
    std::optional<double> closedAt;
    const auto watch = host.loop.addFrameListener([&](double now) {
        farthest = std::max(farthest, stageX());
        if (!closedAt && stageX() == 0) closedAt = now;
        if (closedAt && stageX() != 0) closedAt.reset();
    });
    c.trigger(*this);
    advance(1500);
    host.loop.removeFrameListener(watch);

    EXPECT_DOUBLE_EQ(stageX(), 0);
    EXPECT_NEAR(farthest, c.farthest, 0.5);
    ASSERT_TRUE(closedAt);
    // Within the two frames of a tap.
    EXPECT_NEAR(*closedAt - start, c.closesIn, 40);
    EXPECT_DOUBLE_EQ(listOffset(), c.listOffset.value_or(before));
    EXPECT_FALSE(catcherUp());
    EXPECT_DOUBLE_EQ(field().x, c.fieldX);
    EXPECT_FALSE(ctx.ports.sideMenu->isOpen());
    EXPECT_DOUBLE_EQ(apptest::sideMenu(ctx).hider()->alpha, 0);
    EXPECT_EQ(current(), c.scene);
}

constexpr double W = 320;  // the headless phone's content width

void typing(SideMenuMotionTest& t) {
    t.openMenu();
    t.typeSearch("chaussures");
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaysToCloseTest,
    ::testing::Values(
        CloseCase{"DragReleasedAt150OrLess", false, [](SideMenuMotionTest&) {},
                  [](SideMenuMotionTest& t) { t.dragStage(120); }, 120, 300 + 200, std::nullopt},
        CloseCase{
            "TapOnTheCatcher", false, {}, [](SideMenuMotionTest& t) { t.host.tap(280, 300); }, 230, 400, 0.0},
        // The toggle is reached while no catcher is up: during the snap that follows a drag.
        CloseCase{"ToggleWhileOpen", false, [](SideMenuMotionTest& t) { t.dragStage(200); },
                  [](SideMenuMotionTest& t) { t.ctx.ports.sideMenu->action_btnMenu(); }, 200, 400, -100.0},
        CloseCase{"ReleaseOnAMenuRow",
                  false,
                  {},
                  [](SideMenuMotionTest& t) { t.tapMenuRow("FAVORIS"); },
                  W - 20,
                  900,
                  0.0,
                  -1000,
                  "PAGE_Favoris"},
        CloseCase{"InformationButton",
                  false,
                  {},
                  [](SideMenuMotionTest& t) { t.host.tap(210, 25 + t.statusBar()); },
                  W - 20,
                  900,
                  0.0,
                  -1000,
                  "PAGEINFO_Mentionslegales"},
        CloseCase{"SettingsButton",
                  false,
                  {},
                  [](SideMenuMotionTest& t) { t.host.tap(180, 25 + t.statusBar()); },
                  W - 20,
                  900,
                  0.0,
                  -1000,
                  "PAGE_Parametres"},
        CloseCase{"TopBarWithTheMenuOpen",
                  false,
                  {},
                  [](SideMenuMotionTest& t) { t.host.tap(110, 30); },
                  W - 20,
                  900,
                  std::nullopt},
        CloseCase{"CityButton",
                  true,
                  {},
                  [](SideMenuMotionTest& t) { t.host.tap(100, 100 + t.statusBar() + 25); },
                  230,
                  0,
                  0.0,
                  -1000,
                  "PAGE_ChoixVille"},
        CloseCase{"TouchOnTheHider", false, typing, [](SideMenuMotionTest& t) { t.host.tap(100, 300); },
                  W + 5, 0, std::nullopt},
        CloseCase{"CancelButtonOfTheSearch", false, typing,
                  [](SideMenuMotionTest& t) { t.tapSearchButton("annulesearch"); }, W + 5, 0, std::nullopt},
        CloseCase{"TopBarInSearchMode", false, typing, [](SideMenuMotionTest& t) { t.host.tap(110, 30); },
                  W + 5, 400, std::nullopt}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST_F(SideMenuMotionTest, TheCityButtonAlsoParksTheFieldOutOfSightVertically) {
    ctx.options.multivilles.go = true;
    ctx.session.maville = "Selbrine";
    ctx.ports.sideMenu->addcitiesbtns();
    openMenu();
    ASSERT_TRUE(host.tapText("CHANGER DE VILLE"));
    advance(100);
    EXPECT_DOUBLE_EQ(field().y, -1000);
    EXPECT_EQ(current(), "PAGE_ChoixVille");
}

}  // namespace
}  // namespace screentest
