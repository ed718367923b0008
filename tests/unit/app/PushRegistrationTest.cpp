// The push token's registration 15 s after launch, its removal from the settings and the retry of a
// removal that did not reach the server, on the virtual clock with a scripted push folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/push/AppParameters.h"
#include "app/push/PushMessages.h"
#include "app/push/TokenRegistration.h"
#include "platform/core/Log.h"
#include "tests/unit/app/StartupHarness.h"

using platform::ScriptedReply;

namespace {

constexpr const char* kToken = "fcm-tok-4f9a21c0";

// One launch of the app with the push module installed and a device token from the push service.
class PushLaunch : public StartupHarness {
  public:
    explicit PushLaunch(bool withToken = true) {
        app::installPush(ctx);
        serveStartup();
        if (withToken) host.device.injectPushToken(kToken);
    }
    std::vector<platform::SentRequest> registrations() { return host.net().sentTo("token.php"); }
    std::string registrationUrl(const std::string& tail) const {
        return ctx.config.PushFolder() + "php/fcm/token.php?task=register&citycode=selbrine" + tail;
    }
    std::optional<std::string> etat(const std::string& id) const {
        return app::AppParameters(host.files).etat(id);
    }
    // The stored parameters, as the next launch finds them.
    std::string storedParameters() const {
        return host.files.read(platform::Dir::Documents, app::AppParameters::kFile).value_or("");
    }
    void restoreParameters(const std::string& bytes) {
        ASSERT_TRUE(host.files.write(platform::Dir::Documents, app::AppParameters::kFile, bytes));
    }
};

class PrintCapture {
  public:
    PrintCapture() {
        platform::setPrintSink([this](std::string_view line) { all += std::string(line) + "\n"; });
    }
    ~PrintCapture() { platform::setPrintSink({}); }
    std::string all;
};

}  // namespace

TEST(PushRegistration, TheTokenIsRegisteredOnceFifteenSecondsAfterLaunch) {
    PrintCapture printed;
    PushLaunch app;
    // A server that echoes the token back in its answer.
    app.net().on("token.php",
                 ScriptedReply::ok(std::string(R"({"success":true,"device":")") + kToken + "\"}"));
    app.launch();
    app.advance(14990);
    EXPECT_TRUE(app.registrations().empty());
    EXPECT_FALSE(app.etat(app::AppParameters::kPushActivation).has_value()) << "the default row waits too";

    app.advance(100);
    auto sent = app.registrations();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].url, app.registrationUrl(std::string("&devicetoken=") + kToken));
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    EXPECT_TRUE(sent[0].body.empty());
    EXPECT_EQ(app.etat(app::AppParameters::kPushActivation), "1");

    app.advance(60000);
    EXPECT_EQ(app.registrations().size(), 1u) << "once per launch";
    EXPECT_NE(printed.all.find("push token registration answered 200"), std::string::npos) << printed.all;
    EXPECT_EQ(printed.all.find(kToken), std::string::npos) << "the token is never printed:\n" << printed.all;
}

TEST(PushRegistration, WithoutATokenTheRegistrationGoesWithoutIt) {
    PushLaunch app(false);
    app.net().on("token.php", ScriptedReply::ok("{}"));
    app.launch();
    app.advance(15100);
    auto sent = app.registrations();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].url, app.registrationUrl(""));
}

TEST(PushRegistration, TheTokenIsPercentEncodedInTheQuery) {
    PushLaunch app(false);
    app.host.device.injectPushToken("dA1:APA91b-x_y.z~&action=del#frag +");
    app.launch();
    app.advance(15100);
    auto sent = app.registrations();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].url,
              app.registrationUrl("&devicetoken=dA1%3AAPA91b-x_y.z~%26action%3Ddel%23frag%20%2B"));
}

TEST(PushRegistration, WithNotificationsSwitchedOffNothingIsSent) {
    PushLaunch app;
    ASSERT_TRUE(app::AppParameters(app.host.files).setEtat(app::AppParameters::kPushActivation, "0"));
    app.launch();
    app.advance(60000);
    EXPECT_TRUE(app.registrations().empty());
    EXPECT_EQ(app.etat(app::AppParameters::kPushActivation), "0");
}

// Switching off while the push folder is unreachable: the switch stays off, and each later launch
// sends the removal again, until one reaches the server; after that, launches send nothing.
TEST(PushRegistration, AFailedRemovalIsSentAgainAtEachLaunchUntilItSucceeds) {
    std::string stored;
    {
        PushLaunch first;
        first.net().on("token.php", ScriptedReply::failure("offline"));
        first.launch();
        first.advance(16000);
        ASSERT_EQ(first.registrations().size(), 1u);
        app::setPushActivation(first.ctx, false);
        first.advance(500);
        auto sent = first.registrations();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1].url, first.registrationUrl(std::string("&action=del&devicetoken=") + kToken));
        EXPECT_EQ(first.etat(app::AppParameters::kPushActivation), "0");
        stored = first.storedParameters();
    }
    {
        PushLaunch second;
        second.restoreParameters(stored);
        second.net().on("token.php", ScriptedReply::httpStatus(500, "error"));
        second.launch();
        second.advance(16000);
        auto sent = second.registrations();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].url, second.registrationUrl(std::string("&action=del&devicetoken=") + kToken));
        stored = second.storedParameters();
    }
    {
        PushLaunch third;
        third.restoreParameters(stored);
        third.net().on("token.php", ScriptedReply::ok(R"({"success":true,"task":"unregister"})"));
        third.launch();
        third.advance(16000);
        ASSERT_EQ(third.registrations().size(), 1u);
        EXPECT_NE(third.registrations()[0].url.find("&action=del"), std::string::npos);
        stored = third.storedParameters();
    }
    {
        PushLaunch fourth;
        fourth.restoreParameters(stored);
        fourth.net().on("token.php", ScriptedReply::ok("{}"));
        fourth.launch();
        fourth.advance(60000);
        EXPECT_TRUE(fourth.registrations().empty()) << "the server forgot the device: nothing more to send";
        EXPECT_EQ(fourth.etat(app::AppParameters::kPushActivation), "0");
    }
}

// Switching on again while a removal is still pending: the registration takes its place, and the
// late failure of the removal does not bring it back.
TEST(PushRegistration, SwitchingOnAgainReplacesAPendingRemoval) {
    PushLaunch app;
    app.net().on("token.php", ScriptedReply::failure("offline", 1000));
    app.launch();
    app.advance(100);
    app::setPushActivation(app.ctx, false);
    app::setPushActivation(app.ctx, true);
    app.advance(2000);
    EXPECT_EQ(app.etat(app::AppParameters::kPushActivation), "1");
    EXPECT_NE(app.etat(app::AppParameters::kPushRemovalPending), "1");
    app.advance(14000);
    auto sent = app.registrations();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].url, app.registrationUrl(std::string("&devicetoken=") + kToken)) << "a registration";
}
