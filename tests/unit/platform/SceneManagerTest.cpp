/*
 * Drives the scene manager of a headless host and checks the order of scene events. The scenes
 * made by the fixture's factories append to one shared log, so events of different scenes
 * interleave in the order they happened. Tests ask for a change, advance the host's clock until it
 * is done, then compare the log and the manager's state; many clear the log first to drop the
 * events of their setup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Shapes.h"
#include "platform/headless/HeadlessHost.h"

using namespace platform;

namespace {

// A scene that logs its events and keeps the params it was shown with.
struct LogScene : Scene {
    // Held by reference, so the log outlives a removed scene and still shows its destroy event.
    std::vector<std::string>& log;
    Params lastShowParams;
    Params createParams;
    explicit LogScene(std::vector<std::string>& l) : log(l) {}
    void create(Group& view, const Params& p) override {
        createParams = p;
        log.push_back(name() + ":create");
        // Anchored at its top-left corner, the rectangle covers 320 x 480 from the view's origin
        // and gives the touch test a child(0) to tap.
        auto r = std::make_shared<Rect>(320, 480);
        r->anchorX = 0;
        r->anchorY = 0;
        view.insert(r);
    }
    void show(ScenePhase ph, const Params& p) override {
        // Both phases overwrite this, while createParams changes only in create, so a test can
        // tell a reshow from a rebuild.
        lastShowParams = p;
        log.push_back(name() + (ph == ScenePhase::Will ? ":show.will" : ":show.did"));
    }
    void hide(ScenePhase ph) override {
        log.push_back(name() + (ph == ScenePhase::Will ? ":hide.will" : ":hide.did"));
    }
    void destroy() override { log.push_back(name() + ":destroy"); }
};

struct Fixture : ::testing::Test {
    HeadlessHost host;
    std::vector<std::string> log;
    void SetUp() override {
        // The manager calls the factory when it needs a new object, so a scene that was removed
        // comes back as a fresh LogScene.
        for (const char* n : {"A", "B", "O1", "O2"})
            host.scenes.registerScene(n, [this] { return std::make_unique<LogScene>(log); });
    }
    // The cast holds because every scene registered in these tests is a LogScene or derives from
    // it. A null result stays null, so tests can also use this to check that a scene is gone.
    LogScene* scene(const char* n) { return static_cast<LogScene*>(host.scenes.getScene(n)); }
    void go(const char* n, Params p = Params::object(), Effect e = Effect::None, double t = 0) {
        host.scenes.gotoScene(n, GotoOptions{e, t, std::move(p)});
        // Runs 50 past the transition time, so the Did phases are in the log when go returns. A
        // test that looks at the middle of a transition has to call gotoScene itself.
        host.advance(t + 50);
    }
};

}  // namespace

TEST_F(Fixture, GotoRunsCreateThenShowsAndHidesInOrder) {
    go("A");
    go("B", {{"k", 1}});
    // A has no hide events before its own show because nothing was on screen. In the second change
    // B is created before A hears that it will hide, and both Will phases come before either Did.
    EXPECT_EQ(log, (std::vector<std::string>{"A:create", "A:show.will", "A:show.did", "B:create",
                                             "A:hide.will", "B:show.will", "A:hide.did", "B:show.did"}));
    EXPECT_EQ(host.scenes.currentSceneName(), "B");
    EXPECT_EQ(host.scenes.previousSceneName(), "A");
    // The scene left behind keeps its view, only hidden, which is what lets a later goto skip
    // create.
    EXPECT_FALSE(scene("A")->view()->isVisible);
}

TEST_F(Fixture, GotoOfALiveSceneReshowsWithNewParamsWithoutCreate) {
    go("A", {{"n", 1}});
    go("B");
    log.clear();
    go("A", {{"n", 2}});
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:create"), 0);
    EXPECT_EQ(scene("A")->lastShowParams["n"], 2);
    EXPECT_EQ(scene("A")->createParams["n"], 1);
}

TEST_F(Fixture, RemovedSceneRunsCreateAgainAndRemovingCurrentDoesNothing) {
    go("A");
    go("B");
    host.scenes.removeScene("B");  // current: nothing
    EXPECT_NE(scene("B"), nullptr);
    host.scenes.removeScene("A");
    EXPECT_EQ(scene("A"), nullptr);
    // A name that was never loaded must be ignored without an error.
    host.scenes.removeScene("never-loaded");
    log.clear();
    go("A");
    EXPECT_EQ(log.front(), "A:create");
    EXPECT_NE(std::find(log.begin(), log.end(), "A:create"), log.end());
}

TEST_F(Fixture, RecycledSceneKeepsItsObjectButBuildsItsViewAgain) {
    go("A");
    go("B");
    Scene* a = host.scenes.getScene("A");
    Watch alive = a->alive();
    // With true as second argument the object survives but its view does not. A Watch taken
    // earlier expires with the view, so work tied to the old showing stops although the Scene
    // pointer stays valid.
    host.scenes.removeScene("A", true);
    EXPECT_EQ(host.scenes.getScene("A"), a);
    EXPECT_EQ(a->view(), nullptr);
    EXPECT_FALSE(alive.alive());
    log.clear();
    go("A");
    EXPECT_EQ(log.front(), "A:create");
}

TEST_F(Fixture, TimerOfADestroyedSceneDoesNotFire) {
    go("A");
    int fired = 0;
    // The timer is tied to the scene's Watch. It falls due at 1000, after the removal at about 50
    // and well within the 2000 that follow, so only the expired Watch can keep the count at 0.
    host.loop.after(
        1000, [&] { ++fired; }, host.scenes.getScene("A")->alive());
    go("B");
    host.scenes.removeScene("A");
    host.advance(2000);
    EXPECT_EQ(fired, 0);
}

TEST_F(Fixture, OverlayReplacedByAnotherAndNoHideForTheSceneBeneath) {
    go("A");
    log.clear();
    host.scenes.showOverlay("O1", OverlayOptions{true, Effect::None, 0, {{"x", 1}}});
    // Asked for with no time in between, O2 still waits until O1 is hidden and destroyed. A logs
    // nothing, since an overlay covers the scene beneath without hiding it.
    host.scenes.showOverlay("O2", OverlayOptions{true});
    host.advance(20);
    EXPECT_EQ(log, (std::vector<std::string>{"O1:create", "O1:show.will", "O1:show.did", "O1:hide.will",
                                             "O1:hide.did", "O1:destroy", "O2:create", "O2:show.will",
                                             "O2:show.did"}));
    EXPECT_EQ(host.scenes.overlayName(), "O2");
    EXPECT_EQ(host.scenes.overlay()->parentScene(), host.scenes.getScene("A"));
    EXPECT_EQ(host.scenes.getScene("O1"), nullptr);
}

TEST_F(Fixture, GotoWhileAnOverlayIsUpHidesItFirst) {
    go("A");
    host.scenes.showOverlay("O1", OverlayOptions{true});
    log.clear();
    go("B");
    // Stops the test here if the log is too short, as the lines below index into it.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "O1:hide.will");
    EXPECT_EQ(log[1], "O1:hide.did");
    EXPECT_EQ(log[2], "O1:destroy");
    EXPECT_EQ(host.scenes.overlayName(), "");
    EXPECT_EQ(host.scenes.currentSceneName(), "B");
    // The scene it opened can tell which overlay it came from; the next change came from none.
    EXPECT_EQ(host.scenes.previousSceneName(), "A");
    EXPECT_EQ(host.scenes.previousOverlayName(), "O1");
    go("A");
    EXPECT_EQ(host.scenes.previousOverlayName(), "");
}

TEST_F(Fixture, ModalOverlayBlocksTouchesBeneath) {
    go("A");
    int touches = 0;
    // The comma expression counts the event and returns true, marking it as handled. One tap gives
    // two events, down and up, so the count goes up in twos.
    scene("A")->view()->child(0)->addTouchListener([&](const TouchEvent&) { return ++touches, true; });
    host.tap(100, 100);
    EXPECT_EQ(touches, 2);
    host.scenes.showOverlay("O1", OverlayOptions{true});
    scene("O1")->view()->child(0)->isVisible = false;  // the overlay's own content does not catch it
    host.tap(100, 100);
    EXPECT_EQ(touches, 2);
    host.scenes.hideOverlay();
    host.advance(20);
    host.tap(100, 100);
    EXPECT_EQ(touches, 4);
}

TEST_F(Fixture, EffectsDelayTheDidPhaseUntilTheTransitionEnds) {
    go("A");
    log.clear();
    // Halfway through the 400, B is still right of its place and A already left of it. The second
    // advance reaches 450, past the end.
    host.scenes.gotoScene("B", GotoOptions{Effect::SlideLeft, 400, {}});
    host.advance(200);
    EXPECT_EQ(log.back(), "B:show.will");
    EXPECT_GT(scene("B")->view()->x, 0);
    EXPECT_LT(scene("A")->view()->x, 0);
    host.advance(250);
    EXPECT_EQ(log.back(), "B:show.did");
    EXPECT_EQ(scene("B")->view()->x, 0);
    EXPECT_EQ(scene("A")->view()->x, 0);  // put back for its next showing
}

TEST_F(Fixture, ChangesAskedDuringAChangeRunAfterIt) {
    // Asks for another change from inside the last phase of the current one. The manager has to
    // finish Bounce first, so it ends up as the previous scene and B as the current one.
    struct Bouncer : LogScene {
        using LogScene::LogScene;
        void show(ScenePhase ph, const Params& p) override {
            LogScene::show(ph, p);
            if (ph == ScenePhase::Did) manager()->gotoScene("B");
        }
    };
    host.scenes.registerScene("Bounce", [this] { return std::make_unique<Bouncer>(log); });
    go("Bounce");
    EXPECT_EQ(host.scenes.currentSceneName(), "B");
    EXPECT_EQ(host.scenes.previousSceneName(), "Bounce");
}

TEST_F(Fixture, RemoveHiddenKeepsTheCurrentScene) {
    go("A");
    go("B");
    // Loaded but not shown, O1 counts as hidden just like A, which was shown and left.
    host.scenes.loadScene("O1");
    host.scenes.removeHidden();
    EXPECT_EQ(scene("A"), nullptr);
    EXPECT_EQ(scene("O1"), nullptr);
    EXPECT_NE(scene("B"), nullptr);
}

TEST_F(Fixture, UnknownScenesAreReportedAndDropped) {
    std::vector<std::string> unknown;
    host.scenes.onUnknownScene = [&](const std::string& n) { unknown.push_back(n); };
    go("A");
    go("Nowhere");
    EXPECT_EQ(unknown, (std::vector<std::string>{"Nowhere"}));
    EXPECT_EQ(host.scenes.currentSceneName(), "A");
}
