/*
 * Drives the device services through a HeadlessHost, whose options describe the phone and whose
 * inject and complete calls play the part of the system. Events from that side reach listeners
 * through the run loop, so the location, push and login tests inject, call host.advance and only
 * then check. Calls going out, such as opening a URL or showing a link dialog, are recorded in
 * fields of HeadlessDevice that the tests read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessHost.h"

using namespace platform;

namespace {

TEST(DeviceInfo, ComesFromTheHostsFlags) {
    HeadlessOptions android;
    HeadlessHost a(android);
    const SystemInfo& ai = a.device.systemInfo();
    EXPECT_EQ(ai.platform, "Android");
    EXPECT_EQ(ai.androidApiLevel, 30);
    EXPECT_FALSE(ai.isSimulator);
    EXPECT_EQ(ai.pixelWidth, 1080);
    EXPECT_FALSE(ai.appVersion.empty());
    // 24 dp of a 360 dp wide screen, in a 320-unit wide content area.
    EXPECT_NEAR(ai.statusBarHeight, 24.0 * 320 / 360, 1e-9);

    // Off Android the API level is 0. The bar is expected at 20 units as it stands, where
    // Android's 24 dp came out at 21.33.
    HeadlessOptions ios;
    ios.platformName = "iOS";
    ios.simulator = true;
    ios.pixelWidth = 750;
    ios.pixelHeight = 1334;
    HeadlessHost i(ios);
    EXPECT_TRUE(i.device.isApple());
    EXPECT_EQ(i.device.systemInfo().androidApiLevel, 0);
    EXPECT_TRUE(i.device.systemInfo().isSimulator);
    EXPECT_NEAR(i.device.systemInfo().statusBarHeight, 20, 1e-9);
}

TEST(DeviceLocation, OneSourceFeedsEveryListenerOnTheRunLoop) {
    HeadlessHost host;
    std::vector<std::string> seen;
    EXPECT_FALSE(host.device.locationStarted());
    // The second listener is tied to this token and the first to none, so ending the token must
    // silence only the second.
    LifeToken screen;
    host.device.addLocationListener(
        [&](const LocationEvent& e) { seen.push_back(e.isError() ? "error" : std::to_string(e.latitude)); });
    host.device.addLocationListener([&](const LocationEvent&) { seen.push_back("screen"); }, screen.watch());
    EXPECT_TRUE(host.device.locationStarted());
    host.device.injectLocation(45.5, 4.25);
    // Injecting only queues the event; the listeners run inside advance.
    EXPECT_TRUE(seen.empty());
    host.advance(1);
    // Listeners are called in the order they were added, and std::to_string writes six decimals.
    EXPECT_EQ(seen, (std::vector<std::string>{"45.500000", "screen"}));
    screen.end();
    host.device.injectLocationError(1, "denied");
    host.advance(1);
    EXPECT_EQ(seen.back(), "error");
    // Two entries from the fix and one from the error; a listener still called after screen.end()
    // would have made four.
    EXPECT_EQ(seen.size(), 3u);
    // An error keeps the last fix.
    ASSERT_TRUE(host.device.lastLocation());
    EXPECT_DOUBLE_EQ(host.device.lastLocation()->longitude, 4.25);
}

TEST(DevicePush, TokenMessagesAndLaunchMessage) {
    HeadlessHost host;
    std::vector<PushMessage> got;
    host.device.setPushListener([&](const PushMessage& m) { got.push_back(m); });
    host.device.registerForPush();
    // Registering gives no token by itself; it comes later, as the system's answer.
    EXPECT_FALSE(host.device.pushToken());
    host.device.injectPushToken("fcm-token-1");
    host.device.injectRemotePush(
        Json{{"titre", "Soldes"}, {"id", "12"}, {"typebp", "bp"}, {"actnumber", "2"}}, "Soldes !");
    host.advance(1);
    EXPECT_EQ(host.device.pushToken(), "fcm-token-1");
    // The token's arrival is itself a message to the listener, ahead of the remote one.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, PushMessage::Type::Registration);
    EXPECT_EQ(got[1].type, PushMessage::Type::Remote);
    EXPECT_EQ(jsonString(got[1].custom, "actnumber"), "2");

    PushMessage tapped;
    tapped.custom = Json{{"typebp", "act"}};
    host.device.launchWith(tapped);
    ASSERT_TRUE(host.device.launchMessage());
    EXPECT_EQ(jsonString(host.device.launchMessage()->custom, "typebp"), "act");
}

TEST(DeviceServices, RecordedCallsAndScriptedAnswers) {
    HeadlessHost host;
    HeadlessDevice& d = host.device;
    EXPECT_TRUE(d.canOpenURL("tel:0312"));
    EXPECT_FALSE(d.canOpenURL("fb://profile/1"));
    EXPECT_TRUE(d.openURL("https://www.example.fr/"));
    EXPECT_FALSE(d.openURL("monapp://x"));
    // The refused URL leaves no trace in the record.
    EXPECT_EQ(d.openedUrls, (std::vector<std::string>{"https://www.example.fr/"}));
    // Replaces the built-in answer; rfind from position 0 is a prefix test.
    d.canOpenAnswer = [](const std::string& u) { return u.rfind("fb://", 0) == 0; };
    EXPECT_TRUE(d.canOpenURL("fb://profile/1"));

    d.setAnalyticsEnabled(false);
    d.logEvent("view_item_list", {{"item_category", "Page - Autres villes"}});
    EXPECT_TRUE(d.analyticsLog().empty());
    d.setAnalyticsEnabled(true);
    d.logEvent("select_content");
    // The event logged while analytics were off is dropped, not held back: turning them on again
    // leaves just the new one.
    EXPECT_EQ(d.analyticsLog().size(), 1u);

    d.setSystemBarMode(SystemBarMode::ImmersiveSticky);
    EXPECT_EQ(d.systemBarMode(), SystemBarMode::ImmersiveSticky);
    // A negative badge is clamped to 0.
    d.setBadgeNumber(-3);
    EXPECT_EQ(d.badgeNumber(), 0);
    d.quit();
    EXPECT_TRUE(d.quitRequested());
    EXPECT_EQ(d.quitCount, 1);
}

TEST(DeviceSocial, LoginReportsReachTheListenerAfterTheScreenIsGone) {
    HeadlessHost host;
    HeadlessDevice& d = host.device;
    std::vector<std::string> reports;
    d.socialInit([&](const SocialEvent& e) { reports.push_back(e.type + ":" + e.phase); });
    EXPECT_FALSE(d.socialAccessToken());
    d.socialLogin();
    // The call is only counted; the outcome comes from completeSocialLogin, which lets the test
    // choose it.
    EXPECT_EQ(d.socialLogins, 1);
    d.completeSocialLogin("loginCancelled");
    host.advance(1);
    // A cancelled login is reported like a successful one but yields no token.
    EXPECT_FALSE(d.socialAccessToken());
    d.completeSocialLogin("login");
    host.advance(1);
    EXPECT_EQ(reports, (std::vector<std::string>{"session:loginCancelled", "session:login"}));
    ASSERT_TRUE(d.socialAccessToken());
    d.socialShowLinkDialog("https://city/a/12/");
    EXPECT_EQ(d.socialLinkDialogs, (std::vector<std::string>{"https://city/a/12/"}));
}

}  // namespace
