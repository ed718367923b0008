// The real app on its home screen runs frames only while something on screen moves or can change:
// at rest it runs none while its timers still fire on time; the badges of the closed side menu do
// not pulse beneath the stage, those that can be seen do; and the listeners that keep things in
// place still answer what the user does, on the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/main.h"
#include "shell/search/MenuSearch.h"
#include "tests/screens/support/MenuTest.h"
#include "tests/support/AppParts.h"
#include "tests/support/Replies.h"

namespace screentest {
namespace {

class FramesAtRestTest : public MenuTest {
  public:
    void SetUp() override {}  // each test starts the app itself

    // The real start-up up to its home screen, past the tiles' reveal; with news and deals to read
    // (the home tiles' badges show and pulse) or with nothing unread.
    void start(bool unread) {
        AppHarness::assemble();
        replies::serveStartup(host.net(), replies::options(), 100);
        if (!unread) {
            for (const char* script : {"json_actu_v2_multiV.php", "json_bp_multiV.php"})
                host.net().on(script, platform::ScriptedReply::ok(replies::text(replies::commList({})), 100));
        }
        app::runMain(ctx);
        advance(6000);
        ASSERT_EQ(current(), "PAGE_Accueil");
        ASSERT_EQ(host.scenes.overlay(), nullptr);
        advance(6000);  // the tiles' icons have risen, the basket is prepared
    }

    // Whether no frame runs over this long.
    bool restsFor(double ms) {
        const int64_t before = host.loop.framesRun();
        advance(ms);
        return host.loop.framesRun() == before;
    }

    double frame() const { return platform::RunLoop::kFramePeriod; }
};

TEST_F(FramesAtRestTest, TheHomeScreenAtRestRunsNoFramesAndItsTimersFireOnTime) {
    start(false);
    const double set = host.loop.now();
    std::vector<double> fired;
    host.loop.after(
        25000, [&](int, platform::TimerHandle) { fired.push_back(host.loop.now()); },
        platform::TimerOptions{.iterations = 2});
    EXPECT_TRUE(restsFor(60000));
    EXPECT_EQ(fired, (std::vector<double>{set + 25000, set + 50000}));
    // What is on screen is still answered: the menu button opens the menu.
    openMenu();
    EXPECT_TRUE(apptest::sideMenu(ctx).isOpen());
    EXPECT_DOUBLE_EQ(stageX(), shell::SideMenu::kOpenX);
}

// Unread news and deals: the home tiles' badges pulse; the menu rows' badges stay still beneath the
// stage, and pulse once the menu is open.
TEST_F(FramesAtRestTest, OnlyTheBadgesThatCanBeSeenPulse) {
    start(true);
    const auto& tile = apptest::tileBadge(host.scenes, app::SlotKind::Deal, "").group;
    ASSERT_TRUE(tile);
    ASSERT_TRUE(tile->isShownOnStage());
    std::vector<const platform::Group*> menuBadges;
    for (app::SlotKind kind : {app::SlotKind::Deal, app::SlotKind::News}) {
        const shell::UnreadBadge* badge = apptest::sideMenu(ctx).menuBadge(kind, "");
        ASSERT_TRUE(badge && badge->group);
        EXPECT_TRUE(badge->group->isVisible);
        menuBadges.push_back(badge->group.get());
    }
    auto scalesOverABeat = [&](const platform::Group& badge) {
        std::vector<double> scales;
        for (int i = 0; i < 60; ++i) {
            advance(frame());
            if (std::find(scales.begin(), scales.end(), badge.xScale) == scales.end())
                scales.push_back(badge.xScale);
        }
        return scales;
    };
    const auto tileScales = scalesOverABeat(*tile);
    EXPECT_GT(tileScales.size(), 30u);
    EXPECT_LT(*std::min_element(tileScales.begin(), tileScales.end()), 0.81);
    for (const platform::Group* badge : menuBadges) EXPECT_EQ(scalesOverABeat(*badge).size(), 1u);

    openMenu();
    for (const platform::Group* badge : menuBadges) {
        const auto scales = scalesOverABeat(*badge);
        EXPECT_GT(scales.size(), 30u);
        EXPECT_LT(*std::min_element(scales.begin(), scales.end()), 0.81);
    }
}

// Each listener that keeps something in place, at rest before (it runs no frames), then reached on
// the next frame by what the user or a screen does.
struct ListenerCase {
    const char* name;
    std::function<void(FramesAtRestTest&)> act;
    std::function<void(FramesAtRestTest&)> check;
};

class ListenerEvents : public FramesAtRestTest, public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(ListenerEvents, TheNextFrameAnswers) {
    start(false);
    ASSERT_TRUE(restsFor(2000));
    auto home = apptest::homeField(ctx);
    ASSERT_TRUE(home);
    ASSERT_EQ(home->x, 40);
    GetParam().act(*this);
    advance(frame());
    GetParam().check(*this);
}

// The information button's x beside the stage (the settings button 30 to its left).
double infoButtonX(FramesAtRestTest& t) {
    return std::max(t.stageX() - 20, t.ctx.globals.W / 2);
}

const platform::DisplayObject* infoButton(FramesAtRestTest& t) {
    const platform::DisplayObject* found = nullptr;
    std::function<void(const platform::DisplayObject&)> look = [&](const platform::DisplayObject& o) {
        if (auto* b = dynamic_cast<const platform::Button*>(&o); b && b->id() == "mentionslegalesBtn")
            found = b;
        if (o.isGroup())
            for (const auto& c : static_cast<const platform::Group&>(o).children()) look(*c);
    };
    look(t.host.stage);
    return found;
}

INSTANTIATE_TEST_SUITE_P(
    FramesAtRest, ListenerEvents,
    ::testing::Values(
        ListenerCase{"the stage is put aside: the home field and the menu buttons follow it, on that frame",
                     [](FramesAtRestTest& t) { apptest::sideMenu(t.ctx).putStage(90); },
                     [](FramesAtRestTest& t) {
                         ASSERT_EQ(t.stageX(), 90);
                         EXPECT_EQ(apptest::homeField(t.ctx)->x, 40 + 90);
                         const platform::DisplayObject* info = infoButton(t);
                         ASSERT_NE(info, nullptr);
                         EXPECT_EQ(info->x, infoButtonX(t));
                     }},
        ListenerCase{"the menu opens: the home field goes out of sight, the buttons stand beside the stage",
                     [](FramesAtRestTest& t) { t.openMenu(); },
                     [](FramesAtRestTest& t) {
                         EXPECT_EQ(apptest::homeField(t.ctx)->x, -5000);
                         const platform::DisplayObject* info = infoButton(t);
                         ASSERT_NE(info, nullptr);
                         EXPECT_EQ(info->x, shell::SideMenu::kOpenX - 20);
                         EXPECT_EQ(info->y, t.statusBar() + 25);
                     }},
        ListenerCase{"a screen parks the home field while the home screen is up: it comes back",
                     [](FramesAtRestTest& t) { t.ctx.ports.home->hideSearchField(); },
                     [](FramesAtRestTest& t) {
                         EXPECT_EQ(apptest::homeField(t.ctx)->x, 40);
                         EXPECT_EQ(apptest::homeField(t.ctx)->y, t.statusBar() + 75);
                     }},
        ListenerCase{"typing into the home field: the menu's search takes it, its field in the search bar",
                     [](FramesAtRestTest& t) {
                         t.host.native.userFocus(apptest::homeField(t.ctx).get());
                         // The stage was pushed aside; the menu's field was left parked.
                         t.field().x = shell::SideMenu::kParkedX;
                     },
                     [](FramesAtRestTest& t) {
                         EXPECT_EQ(t.stageX(), t.ctx.globals.W + 5);
                         EXPECT_EQ(t.field().x, shell::SideMenu::kSearchFieldX);
                         EXPECT_EQ(t.host.native.keyboardFocus(), &t.field());
                     }},
        ListenerCase{"a detail page asks for its search again: it is sent",
                     [](FramesAtRestTest& t) {
                         t.serveSearch({});
                         ASSERT_EQ(t.searchesSent(), 0u);
                         shell::MenuSearch& search = apptest::sideMenu(t.ctx).search();
                         search.rememberRequest("robe");
                         search.allowResearch();
                     },
                     [](FramesAtRestTest& t) { EXPECT_EQ(t.searchesSent(), 1u); }}),
    [](const ::testing::TestParamInfo<ListenerCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace screentest
