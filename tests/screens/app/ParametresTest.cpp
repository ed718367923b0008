// The settings screen: the notification switch, its request to the push folder and the stored state.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/push/AppParameters.h"
#include "platform/native/NativeViews.h"
#include "platform/widget/Switch.h"
#include "tests/screens/app/AppScreens.h"
#include "tests/support/AppParts.h"
#include "tests/support/ScreenshotCheck.h"

using namespace appscreens;

namespace {

// The constructor injects this token into the device and the tests expect it in the request
// address, so both sides share one value.
constexpr const char* kToken = "fcm-tok-77aa";

// Searches depth first and returns the first switch in child order, or null when the tree holds
// none. The object itself is tried before its children.
platform::Switch* findSwitch(platform::DisplayObject& object) {
    if (auto* s = dynamic_cast<platform::Switch*>(&object)) return s;
    if (auto* g = dynamic_cast<platform::Group*>(&object)) {
        for (const auto& child : g->children())
            if (auto* s = findSwitch(*child)) return s;
    }
    return nullptr;
}

// Each test gets a new app, with the token and the server's answer in place before the screen
// opens. open() has to run before tapSwitch(), which uses the pointer it sets.
class Parametres : public ::testing::Test {
  protected:
    Parametres() {
        app.host.device.injectPushToken(kToken);
        app.net().on("token.php", ScriptedReply::ok(R"({"success":true})"));
        app.advance(10);
    }
    void open() {
        app.host.scenes.gotoScene("PAGE_Parametres");
        app.advance(600);
        ASSERT_EQ(app.current(), "PAGE_Parametres");
        toggle = findSwitch(*app.host.scenes.currentScene()->view());
        ASSERT_NE(toggle, nullptr);
    }
    void tapSwitch() {
        const auto b = toggle->contentBounds();
        app.host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        app.advance(300);
    }
    // Reads through a new AppParameters on the app's files, so the tests compare what was stored
    // and not what the screen shows. It is empty while no state has been stored.
    std::optional<std::string> etat() const {
        return app::AppParameters(app.host.files).etat(app::AppParameters::kPushActivation);
    }
    // The tail is appended to a query that already has parameters, so it must begin with "&". For
    // the removal it is "&action=del&devicetoken=fcm-tok-77aa"; the registration leaves out the
    // action.
    std::string address(const std::string& tail) const {
        return app.ctx.config.PushFolder() + "php/fcm/token.php?task=register&citycode=selbrine" + tail;
    }

    AppScreens app;
    platform::Switch* toggle = nullptr;
};

}  // namespace

TEST_F(Parametres, ShowsTheNotificationSwitchOnForAFreshInstall) {
    open();
    EXPECT_TRUE(app.sees("MON COMPTE"));
    EXPECT_TRUE(app.sees("PERSONNALISATION"));
    EXPECT_TRUE(app.sees("Recevoir les notifications"));
    EXPECT_TRUE(app.sees("Active/désactive la reception des notifications de l'application."));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(etat().has_value()) << "opening the screen stores nothing";
    EXPECT_TRUE(testsupport::matchesReference(app.host, "push/PAGE_Parametres"));
}

TEST_F(Parametres, TurningOffAndOnAgainSendsTheRemovalThenTheRegistrationAndStoresEachState) {
    open();
    tapSwitch();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(etat(), "0");
    auto sent = app.net().sentTo("token.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].url, address(std::string("&action=del&devicetoken=") + kToken));
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");

    tapSwitch();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(etat(), "1");
    sent = app.net().sentTo("token.php");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].url, address(std::string("&devicetoken=") + kToken));
    // The second tap must overwrite the "0" stored by the first; a second row for the same setting
    // would make this count 2.
    EXPECT_EQ(
        app.rows(app::AppParameters::kFile, "SELECT id FROM parameters WHERE ParameterID = 'pushActivation'")
            .size(),
        1u)
        << "one row per setting";
}

TEST_F(Parametres, TheStoredStateIsShownAndTheCloseButtonGoesHome) {
    ASSERT_TRUE(app::AppParameters(app.host.files).setEtat(app::AppParameters::kPushActivation, "0"));
    // The home screen's field, placed in its band.
    app.host.scenes.gotoScene("PAGE_Accueil");
    app.advance(3000);
    auto field = apptest::homeField(app.ctx);
    ASSERT_TRUE(field);
    // The field has to stand in its band first, otherwise finding it at -1000 later would not show
    // that the settings screen moved it.
    ASSERT_DOUBLE_EQ(field->x, 40);
    open();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_DOUBLE_EQ(field->x, -1000) << "the home screen's search field is moved out of view";
    EXPECT_DOUBLE_EQ(field->y, -1000);
    app.host.tap(app.ctx.globals.W - 30, 25 + app.host.device.systemInfo().statusBarHeight);
    app.advance(100);
    EXPECT_EQ(app.current(), "PAGE_Accueil");
    // Showing a stored "0" and closing the screen must not send anything: in these tests, requests
    // follow taps on the switch.
    EXPECT_TRUE(app.net().sentTo("token.php").empty());
}
