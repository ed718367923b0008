// The login and sign-up overlays in the real app of the desktop's full edition against the demo
// content server over loopback, opened from the side menu as the user does it: a fixture account is refused
// with a wrong password and logs in with its own; a new account signs up, signs out, cannot sign up twice and
// then logs in; and the console of each run holds none of the typed passwords.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Print.h"
#include "app/account/UserStore.h"
#include "app/main.h"
#include "desktop/FullEdition.h"
#include "platform/core/Log.h"
#include "platform/native/NativeViews.h"
#include "shell/kit/Header.h"
#include "tests/support/DemoApp.h"

namespace {

class AccountLogin : public ::testing::Test, public demopeer::DemoApp {
  protected:
    AccountLogin() {
        // As the desktop demo runs with `--full-edition`: the side menu's user block shown.
        desktop::applyFullEdition(ctx.config);
        assemble();
        platform::setPrintEnabled(true);
        platform::setPrintSink([this](std::string_view line) { console.emplace_back(line); });
    }
    ~AccountLogin() override { platform::setPrintSink({}); }

    void SetUp() override {
        // The app prints on failures only: a line of its own shows that its console is captured.
        app::print(ctx, kMarker);
        app::runMain(ctx);
        ASSERT_TRUE(
            until([&] { return current() == "PAGE_Accueil" && ctx.session.appisloaded && overlay().empty(); },
                  25000))
            << "the home screen did not open";
        advance(2500);
    }

    // The menu button of the screen shown, then the entry of the menu's user block.
    void openFromMenu(const char* entry, const char* overlayName) {
        tap(22.5, 25 + shell::statusBarHeight(ctx));
        advance(1000);
        ASSERT_TRUE(tapText(entry)) << entry;
        ASSERT_TRUE(until([&] { return overlay() == overlayName; }, 3000)) << overlayName;
        advance(500);
    }
    // The close button or back arrow at the top right, under the status bar.
    void tapCorner() { tap(ctx.globals.W - 30, shell::statusBarHeight(ctx) + 25); }
    void fill(const std::string& placeholder, const std::string& text) {
        for (const auto& f : host.native.textFields()) {
            if (f->isRemoved() || f->placeholder != placeholder) continue;
            type(*f, text);
            return;
        }
        FAIL() << "no field " << placeholder;
    }
    // Waits for the server's answer, checks its alert and presses "Ok".
    void expectAlert(const std::string& title) {
        ASSERT_TRUE(until([&] { return alert().has_value(); })) << title;
        EXPECT_EQ(alert()->title, title) << alert()->message;
        ASSERT_TRUE(pressAlert("Ok"));
        advance(50);
    }
    std::optional<app::StoredUser> stored() const { return app::UserStore(host.files).account(); }
    void expectNoServerError() {
        for (const auto& r : server.requestLog()) EXPECT_TRUE(r.error.empty()) << r.path << ": " << r.error;
    }
    void expectNoPasswordPrinted(const std::vector<std::string>& passwords) {
        EXPECT_NE(std::find(console.begin(), console.end(), kMarker), console.end())
            << "the run's console was captured";
        for (const auto& line : console)
            for (const auto& p : passwords) EXPECT_EQ(line.find(p), std::string::npos) << line;
    }

    static constexpr const char* kMarker = "account test: the console is captured";
    std::vector<std::string> console;
};

TEST_F(AccountLogin, AFixtureAccountLogsInAndAWrongPasswordIsRefused) {
    openFromMenu("SE CONNECTER", "PAGE_Login");
    fill("Email", "claire.dupont@exemple.fr");
    fill("Mot de passe", "pas-le-bon");
    ASSERT_TRUE(tapText("Connexion avec Tavelo"));
    expectAlert("Attention");
    EXPECT_FALSE(stored());
    EXPECT_EQ(overlay(), "PAGE_Login") << "the overlay stays";

    tapCorner();
    advance(100);
    ASSERT_EQ(overlay(), "");
    openFromMenu("SE CONNECTER", "PAGE_Login");
    fill("Email", "claire.dupont@exemple.fr");
    fill("Mot de passe", "claire2023");
    ASSERT_TRUE(tapText("Connexion avec Tavelo"));
    ASSERT_TRUE(until([&] { return stored().has_value(); }));
    expectAlert("Parfait");
    EXPECT_EQ(stored()->nom, "Dupont");
    EXPECT_EQ(stored()->prenom, "Claire");
    EXPECT_EQ(stored()->email, "claire.dupont@exemple.fr");
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(current(), "PAGE_Accueil");
    // The sign-in's theme fetch brings the fixture account's themes.
    ASSERT_TRUE(until([&] { return !ctx.session.userThemes.empty(); }));
    EXPECT_EQ(ctx.session.userThemes, (std::set<std::string>{"3", "4"}));
    expectNoServerError();
    expectNoPasswordPrinted({"pas-le-bon", "claire2023"});
}

TEST_F(AccountLogin, ANewAccountSignsUpOnceThenLogsIn) {
    const std::string mail = "nouveau.compte@exemple.fr", password = "mélèzes-2024";
    openFromMenu("S'INSCRIRE", "PAGE_Inscription");
    fill("Nom", "Garnier");
    fill("Prenom", "Théo");
    fill("Email", mail);
    fill("Mot de passe", password);
    fill("Vérifier le mot de passe", password);
    ASSERT_TRUE(tapText("Valider l'inscription et se connecter"));
    ASSERT_TRUE(until([&] { return current() == "PAGE_UserOptions2"; }));
    expectAlert("Parfait");
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->nom, "Garnier");
    EXPECT_EQ(stored()->prenom, "Théo");
    EXPECT_EQ(stored()->email, mail);

    // Back to the account screen, and signed out there.
    advance(1000);
    tapCorner();
    ASSERT_TRUE(until([&] { return current() == "PAGE_UserOptions"; }));
    advance(600);
    ASSERT_TRUE(tapText("Déconnexion"));
    ASSERT_TRUE(until([&] { return current() == "PAGE_Accueil" && !stored(); }));
    advance(1000);

    // The same e-mail cannot sign up again.
    openFromMenu("S'INSCRIRE", "PAGE_Inscription");
    fill("Nom", "Garnier");
    fill("Email", mail);
    fill("Mot de passe", password);
    fill("Vérifier le mot de passe", password);
    ASSERT_TRUE(tapText("Valider l'inscription et se connecter"));
    expectAlert("Attention");
    EXPECT_FALSE(stored());
    tapCorner();
    advance(100);
    ASSERT_EQ(overlay(), "");

    // The account of the run logs in.
    openFromMenu("SE CONNECTER", "PAGE_Login");
    fill("Email", mail);
    fill("Mot de passe", password);
    ASSERT_TRUE(tapText("Connexion avec Tavelo"));
    expectAlert("Parfait");
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->email, mail);
    EXPECT_EQ(stored()->nom, "Garnier");
    EXPECT_EQ(current(), "PAGE_Accueil");
    expectNoServerError();
    expectNoPasswordPrinted({password});
}

}  // namespace
