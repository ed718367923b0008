// The back key during and after the start-up: what it does in each state, and which keys it
// reports as handled.
#include <gtest/gtest.h>

#include "app/BackKey.h"
#include "platform/display/Shapes.h"
#include "platform/scene/Scene.h"
#include "tests/support/AppParts.h"
#include "tests/unit/app/StartupHarness.h"

namespace {

// An empty scene is enough, because the checks look at which scene is current and not at what it
// shows; one class can therefore stand behind every registered name.
class PlainScene : public platform::Scene {};

// Brings the app to its home screen inside the constructor. The scenes are registered and the
// start-up replies set up before the launch, because the start-up ends by opening one of these
// scenes.
struct BackKeyApp : StartupHarness {
    explicit BackKeyApp(platform::HeadlessOptions o = {}) : StartupHarness(o) {
        for (const char* name :
             {"PAGE_Blank", "PAGE_Accueil", "PAGE_Commerces", "PAGE_Favoris", "PAGE_Overlay"}) {
            host.scenes.registerScene(name, [] { return std::make_unique<PlainScene>(); });
        }
        serveStartup();
        launch();
        advance(3100);  // the gate opens the home screen
    }
    // A time of 0 asks for the change without a transition, and the clock step after it lets the
    // change complete before the key is pressed.
    void go(const std::string& scene) {
        platform::GotoOptions now;
        now.time = 0;
        host.scenes.gotoScene(scene, now);
        advance(100);
    }
    void overlay(const std::string& scene) {
        platform::OverlayOptions o;
        o.isModal = true;
        o.time = 0;
        host.scenes.showOverlay(scene, o);
        host.scenes.isOverlay = true;
        advance(100);
    }
};

}  // namespace

TEST(BackKey, ActsByTheStateOfTheApp) {
    // One outcome per case. Only QuitAlert may leave an alert open, so the three others also check
    // that the key did not ask to quit as well.
    enum class Expect { MenuClosed, QuitAlert, OverlayHidden, WentToReturnTarget };
    struct Case {
        std::string name;
        std::function<void(BackKeyApp&)> setUp;
        Expect expect;
    };
    const std::vector<Case> cases = {
        {"menu open over the home screen",
         [](BackKeyApp& a) {
             // The side menu, opened by its button: the stage aside and the dim catcher over it.
             shell::installSideMenu(a.ctx);
             a.ctx.ports.sideMenu->build();
             a.ctx.ports.sideMenu->action_btnMenu();
             a.advance(450);
             // An ASSERT in this lambda returns from the lambda alone. These three establish that
             // the menu was really open, with the stage at 230 and the catcher present; without
             // them the later checks for a closed menu and a stage at 0 could pass on a menu that
             // never opened.
             ASSERT_TRUE(a.ctx.ports.sideMenu->isOpen());
             ASSERT_EQ(a.host.scenes.stageGroup().x, 230);
             ASSERT_TRUE(apptest::sideMenu(a.ctx).catcher());
         },
         Expect::MenuClosed},
        {"home screen", [](BackKeyApp&) {}, Expect::QuitAlert},
        {"overlay over the home screen", [](BackKeyApp& a) { a.overlay("PAGE_Overlay"); }, Expect::QuitAlert},
        {"overlay over another screen",
         [](BackKeyApp& a) {
             a.go("PAGE_Commerces");
             // With PAGE_Accueil as the return target, a key that followed it would leave
             // PAGE_Commerces. Finding PAGE_Commerces still current afterwards shows that hiding
             // the overlay comes first.
             a.host.scenes.returnTo = "PAGE_Accueil";
             a.overlay("PAGE_Overlay");
         },
         Expect::OverlayHidden},
        {"a screen with a return target",
         [](BackKeyApp& a) {
             a.go("PAGE_Favoris");
             a.host.scenes.returnTo = "PAGE_Commerces";
         },
         Expect::WentToReturnTarget},
        {"a screen without a return target",
         [](BackKeyApp& a) {
             a.go("PAGE_Favoris");
             a.host.scenes.returnTo.clear();
         },
         Expect::QuitAlert},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackKeyApp app;
        c.setUp(app);
        const std::string before = app.host.scenes.currentSceneName();
        // The indicator is switched on in every case, so finding it off afterwards shows that the
        // key removes it whichever branch it takes.
        app.host.native.setActivityIndicator(true);
        EXPECT_TRUE(app.host.pressKey("back"));
        app.advance(600);
        EXPECT_FALSE(app.host.native.activityIndicator());
        auto alert = app.host.currentAlert();
        EXPECT_EQ(alert.has_value(), c.expect == Expect::QuitAlert);
        switch (c.expect) {
            case Expect::MenuClosed:
                EXPECT_FALSE(app.ctx.ports.sideMenu->isOpen());
                EXPECT_EQ(app.host.scenes.stageGroup().x, 0);
                EXPECT_EQ(apptest::sideMenu(app.ctx).catcher(), nullptr);
                EXPECT_EQ(app.host.scenes.currentSceneName(), "PAGE_Accueil");
                break;
            case Expect::QuitAlert:
                // The EXPECT on the alert above does not stop the test, so this ASSERT is what
                // keeps the next lines from reading an empty optional.
                ASSERT_TRUE(alert.has_value());
                EXPECT_EQ(alert->title, "Application Tavelo");
                EXPECT_EQ(alert->message, "Vous souhaitez quitter l'application");
                EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Quitter", "Annuler"}));
                EXPECT_EQ(app.host.scenes.currentSceneName(), before);
                break;
            case Expect::OverlayHidden:
                EXPECT_EQ(app.host.scenes.overlayName(), "");
                EXPECT_EQ(app.host.scenes.currentSceneName(), "PAGE_Commerces");
                break;
            case Expect::WentToReturnTarget:
                EXPECT_EQ(app.host.scenes.currentSceneName(), "PAGE_Commerces");
                break;
        }
    }
}

TEST(BackKey, TheQuitAlertQuitsOnlyOnQuitter) {
    for (const std::string button : {"Quitter", "Annuler"}) {
        // A new app for each button: the quit request made by "Quitter" would otherwise still be
        // set when "Annuler" is checked.
        BackKeyApp app;
        app.host.pressKey("back");
        ASSERT_TRUE(app.host.pressAlert(button));
        EXPECT_EQ(app.host.device.quitRequested(), button == "Quitter") << button;
    }
}

TEST(BackKey, DuringTheSplashItAsksToQuit) {
    StartupHarness app;
    // The network is cut before the launch and the key comes at 500, well short of the 3100 that
    // BackKeyApp waits for the home screen.
    app.net().setOffline(true);
    app.launch();
    app.advance(500);
    EXPECT_TRUE(app.host.pressKey("back"));
    app.advance(100);
    ASSERT_TRUE(app.host.currentAlert().has_value());
    EXPECT_EQ(app.host.currentAlert()->title, "Application Tavelo");
}

// Only the back key, and "b" in the simulator, are the handler's: every other key goes on to the
// platform.
TEST(BackKey, ReportsAsHandledOnlyTheKeysItActsOn) {
    struct Case {
        bool simulator;
        std::string key;
        bool handled;
    };
    for (const Case& c : {Case{false, "back", true}, Case{false, "b", false}, Case{true, "b", true},
                          Case{false, "volumeUp", false}, Case{true, "a", false}}) {
        SCOPED_TRACE(c.key + (c.simulator ? " in the simulator" : " on a device"));
        platform::HeadlessOptions o;
        o.simulator = c.simulator;
        StartupHarness app(o);
        app.net().setOffline(true);
        app.launch();
        app.advance(100);
        EXPECT_EQ(app.host.pressKey(c.key), c.handled);
        app.advance(100);
        // The return value and the effect must agree: a key reported as not handled also leaves no
        // alert behind.
        EXPECT_EQ(app.host.currentAlert().has_value(), c.handled);
    }
}
