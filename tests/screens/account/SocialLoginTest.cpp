// The login overlay's road through the social-network plug-in, as the scripted plug-in answers it:
// the status under the form after each report, the login asked only when needed, the profile fetch
// and the account signed in from it, and nothing sent to the app's server.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "app/account/SocialLogin.h"
#include "platform/display/Text.h"
#include "platform/headless/HeadlessDevice.h"
#include "tests/screens/account/OverlayTest.h"

namespace accounttest {
namespace {

// The status label among the stage's objects (null when none is shown).
std::shared_ptr<platform::Text> statusIn(const platform::DisplayObject& o) {
    if (!o.isGroup()) return nullptr;
    for (const auto& c : static_cast<const platform::Group&>(o).children()) {
        if (auto t = std::dynamic_pointer_cast<platform::Text>(c); t && t->name == "socialStatus") return t;
        if (auto t = statusIn(*c)) return t;
    }
    return nullptr;
}

class SocialLogin : public OverlayTest {
  protected:
    // The label itself, held to read its last text once the overlay went.
    std::shared_ptr<platform::Text> statusLabel() const { return statusIn(host.stage); }
    platform::HeadlessDevice& plugin() { return host.device; }
    std::string status() const {
        const platform::Text* t = textNamed("socialStatus");
        return t ? t->text() : "(no status)";
    }
    void tapFacebook() {
        ASSERT_TRUE(tapText("Connexion avec Facebook"));
        advance(10);
    }
    void expectProfileRequests(std::size_t n) {
        ASSERT_EQ(plugin().socialRequests.size(), n);
        for (const auto& r : plugin().socialRequests) {
            EXPECT_EQ(r.path, "me");
            EXPECT_EQ(r.method, "GET");
            EXPECT_EQ(r.params, (std::map<std::string, std::string>{{"fields", "name,email"}}));
        }
    }
    void expectSignedIn(const std::string& nom, const std::string& email) {
        EXPECT_EQ(overlay(), "");
        EXPECT_EQ(current(), "PAGE_Accueil");
        ASSERT_TRUE(stored());
        EXPECT_EQ(stored()->nom, nom);
        EXPECT_EQ(stored()->prenom, "");
        EXPECT_EQ(stored()->email, email);
        EXPECT_EQ(stored()->fbid, "");
        EXPECT_TRUE(net().sentTo("json_login.php").empty()) << "the app's server is not asked";
    }
};

TEST_F(SocialLogin, NothingHappensWhileThePlugInIsNotReady) {
    plugin().socialReady = false;
    openLogin();
    EXPECT_EQ(status(), "   Not connected  ");
    tapFacebook();
    EXPECT_EQ(plugin().socialLogouts, 1) << "the log-out comes first";
    EXPECT_EQ(plugin().socialLogins, 0);
    EXPECT_TRUE(plugin().socialRequests.empty());
    EXPECT_EQ(status(), "logout") << "the log-out's own report";
    EXPECT_EQ(overlay(), "PAGE_Login");
}

TEST_F(SocialLogin, WithoutATokenItLogsInThenFetchesTheProfileAndSignsItIn) {
    openLogin();
    tapFacebook();
    ASSERT_EQ(plugin().socialLoginRequests.size(), 1u);
    EXPECT_TRUE(plugin().socialLoginRequests[0].empty()) << "the default permissions";
    EXPECT_TRUE(plugin().socialRequests.empty()) << "no profile before the login";
    plugin().completeSocialLogin("login");
    advance(10);
    EXPECT_EQ(status(), "login");
    expectProfileRequests(1);
    const auto label = statusLabel();
    ASSERT_TRUE(label);
    plugin().completeSocialRequest(R"({"name":"Léa Martin","email":"lea@exemple.fr","id":"1029"})");
    advance(10);
    EXPECT_EQ(label->text(), "Léa Martin -  - lea@exemple.fr") << "its last text as the overlay closed";
    expectSignedIn("Léa Martin", "lea@exemple.fr");
    EXPECT_EQ(menuName(), " Léa Martin");
}

TEST_F(SocialLogin, ATokenWithoutTheEmailPermissionAsksForItAlone) {
    plugin().socialToken = "old-token";
    plugin().socialPermissions = {"public_profile"};
    openLogin();
    tapFacebook();
    ASSERT_EQ(plugin().socialLoginRequests.size(), 1u);
    EXPECT_EQ(plugin().socialLoginRequests[0], (std::vector<std::string>{"email"}));
    plugin().completeSocialLogin("login");
    advance(10);
    expectProfileRequests(1);
}

TEST_F(SocialLogin, AGrantedTokenFetchesAtOnceAndAProfileWithoutEmailStillSignsIn) {
    plugin().socialToken = "token";
    plugin().socialPermissions = {"public_profile", "email"};
    openLogin();
    tapFacebook();
    EXPECT_EQ(plugin().socialLogins, 0) << "no login asked";
    expectProfileRequests(1);
    const auto label = statusLabel();
    ASSERT_TRUE(label);
    plugin().completeSocialRequest(R"({"name":"Léa Martin"})");
    advance(10);
    EXPECT_EQ(label->text(), "Léa Martin - ");
    expectSignedIn("Léa Martin", "");
}

TEST_F(SocialLogin, TheStatusFollowsTheReportsInOrder) {
    plugin().socialToken = "token";
    plugin().socialPermissions = {"email"};
    openLogin();
    tapFacebook();
    // The log-out's report came after the fetch left.
    EXPECT_EQ(status(), "logout");
    // A failed request leaves the overlay and stores nothing.
    plugin().completeSocialRequest("", true);
    advance(10);
    EXPECT_EQ(status(), "Post failed");
    EXPECT_EQ(overlay(), "PAGE_Login");
    EXPECT_FALSE(stored());
    // A profile that does not read is a failure too.
    plugin().completeSocialRequest("<html>");
    advance(10);
    EXPECT_EQ(status(), "Post failed");
    EXPECT_FALSE(stored());
    // A dialog's report shows its response.
    plugin().socialShowLinkDialog("dialog-done");
    advance(10);
    EXPECT_EQ(status(), "dialog-done");
    // "Deco": a log-out, and a profile coming afterwards is not taken.
    ASSERT_TRUE(tapButton("btn_deco_social"));
    advance(10);
    EXPECT_EQ(plugin().socialLogouts, 2);
    EXPECT_EQ(status(), "logout");
    plugin().completeSocialLogin("login");
    advance(10);
    EXPECT_EQ(status(), "login");
    expectProfileRequests(1);
    plugin().completeSocialRequest(R"({"name":"Léa Martin","email":"lea@exemple.fr"})");
    advance(10);
    EXPECT_EQ(status(), "Unknown ?");
    EXPECT_FALSE(stored());
    EXPECT_EQ(overlay(), "PAGE_Login");
}

// The status a profile gives, with and without its e-mail.
TEST(SocialProfileStatus, IsTheNameAndADashThenTheEmailAfterAnotherDash) {
    EXPECT_EQ(app::profileStatus("Léa Martin", "lea@exemple.fr"), "Léa Martin -  - lea@exemple.fr");
    EXPECT_EQ(app::profileStatus("Léa Martin", ""), "Léa Martin - ");
}

}  // namespace
}  // namespace accounttest
