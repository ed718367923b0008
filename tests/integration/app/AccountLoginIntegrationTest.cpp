// The login and sign-up overlays against the demo content server over loopback: a fixture account
// logs in, a new account signs up (and cannot sign up twice) and then logs in, and the console of the
// whole run holds none of the typed passwords.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/account/UserStore.h"
#include "platform/core/Log.h"
#include "platform/native/NativeViews.h"
#include "tests/support/DemoApp.h"

namespace {

class AccountLogin : public ::testing::Test, public demopeer::DemoApp {
  protected:
    AccountLogin() {
        ctx.config.activIDuser = true;
        registerScreens({"PAGE_Login", "PAGE_Inscription", "PAGE_UserOptions", "PAGE_UserOptions2"});
        standIn("PAGE_Accueil");
        platform::setPrintEnabled(true);
        platform::setPrintSink([this](std::string_view line) { console.emplace_back(line); });
        host.scenes.gotoScene("PAGE_Accueil");
        host.advance(100);
    }
    ~AccountLogin() override { platform::setPrintSink({}); }

    void open(const char* overlay) {
        platform::OverlayOptions shown;
        shown.isModal = true;
        shown.time = 0;
        host.scenes.showOverlay(overlay, shown);
        host.advance(50);
        ASSERT_EQ(overlay, host.scenes.overlayName());
    }
    void fill(const std::string& placeholder, const std::string& text) {
        for (const auto& f : host.native.textFields()) {
            if (f->isRemoved() || f->placeholder != placeholder) continue;
            type(*f, text);
            return;
        }
        FAIL() << "no field " << placeholder;
    }
    std::optional<app::StoredUser> stored() const { return app::UserStore(host.files).account(); }
    void expectNoPasswordPrinted(const std::vector<std::string>& passwords) {
        EXPECT_FALSE(console.empty()) << "the run's console was captured";
        for (const auto& line : console)
            for (const auto& p : passwords) EXPECT_EQ(line.find(p), std::string::npos) << line;
    }

    std::vector<std::string> console;
};

TEST_F(AccountLogin, AFixtureAccountLogsInAndAWrongPasswordIsRefused) {
    open("PAGE_Login");
    fill("Email", "claire.dupont@exemple.fr");
    fill("Mot de passe", "pas-le-bon");
    ASSERT_TRUE(host.tapText("Connexion avec Tavelo"));
    ASSERT_TRUE(until([&] { return host.currentAlert().has_value(); }));
    EXPECT_EQ(host.currentAlert()->title, "Attention");
    ASSERT_TRUE(host.pressAlert("Ok"));
    EXPECT_FALSE(stored());

    host.scenes.hideOverlay();
    host.advance(50);
    open("PAGE_Login");
    fill("Email", "claire.dupont@exemple.fr");
    fill("Mot de passe", "claire2023");
    ASSERT_TRUE(host.tapText("Connexion avec Tavelo"));
    ASSERT_TRUE(until([&] { return stored().has_value(); }));
    EXPECT_EQ(host.currentAlert()->title, "Parfait");
    EXPECT_EQ(stored()->nom, "Dupont");
    EXPECT_EQ(stored()->prenom, "Claire");
    EXPECT_EQ(stored()->email, "claire.dupont@exemple.fr");
    EXPECT_EQ(host.scenes.overlayName(), "");
    // The sign-in's theme fetch brings the fixture account's themes.
    ASSERT_TRUE(until([&] { return !ctx.session.userThemes.empty(); }));
    EXPECT_EQ(ctx.session.userThemes, (std::set<std::string>{"3", "4"}));
    for (const auto& r : server.requestLog()) EXPECT_TRUE(r.error.empty()) << r.path << ": " << r.error;
    expectNoPasswordPrinted({"pas-le-bon", "claire2023"});
}

TEST_F(AccountLogin, ANewAccountSignsUpOnceThenLogsIn) {
    const std::string mail = "nouveau.compte@exemple.fr", password = "mélèzes-2024";
    open("PAGE_Inscription");
    fill("Nom", "Garnier");
    fill("Prenom", "Théo");
    fill("Email", mail);
    fill("Mot de passe", password);
    fill("Vérifier le mot de passe", password);
    ASSERT_TRUE(host.tapText("Valider l'inscription et se connecter"));
    ASSERT_TRUE(until([&] { return host.scenes.currentSceneName() == "PAGE_UserOptions2"; }));
    EXPECT_EQ(host.currentAlert()->title, "Parfait");
    ASSERT_TRUE(host.pressAlert("Ok"));
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->nom, "Garnier");
    EXPECT_EQ(stored()->prenom, "Théo");

    // The same e-mail cannot sign up again.
    host.scenes.gotoScene("PAGE_Accueil");
    host.advance(600);
    open("PAGE_Inscription");
    fill("Email", mail);
    fill("Mot de passe", password);
    fill("Vérifier le mot de passe", password);
    ASSERT_TRUE(host.tapText("Valider l'inscription et se connecter"));
    ASSERT_TRUE(until([&] { return host.currentAlert().has_value(); }));
    EXPECT_EQ(host.currentAlert()->title, "Attention");
    ASSERT_TRUE(host.pressAlert("Ok"));

    // The account of the run logs in.
    host.scenes.hideOverlay();
    host.advance(50);
    open("PAGE_Login");
    fill("Email", mail);
    fill("Mot de passe", password);
    ASSERT_TRUE(host.tapText("Connexion avec Tavelo"));
    ASSERT_TRUE(until([&] { return host.currentAlert().has_value(); }));
    EXPECT_EQ(host.currentAlert()->title, "Parfait");
    EXPECT_EQ(stored()->email, mail);
    for (const auto& r : server.requestLog()) EXPECT_TRUE(r.error.empty()) << r.path << ": " << r.error;
    expectNoPasswordPrinted({password});
}

}  // namespace
