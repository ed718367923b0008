// The login overlay as the user meets it from the side menu: the form sent as typed, the server's
// answers (refusal, acceptance, both, neither, no answer), the account stored and shown in the menu,
// the home screen after a login from any screen, the way to the sign-up overlay and the close button.
#include <gtest/gtest.h>

#include "app/BackKey.h"
#include "platform/native/NativeViews.h"
#include "tests/screens/account/OverlayTest.h"
#include "tests/support/AppParts.h"

namespace accounttest {
namespace {

using platform::ScriptedReply;

// Keeps these tests under a suite name of their own; opening the overlay, filling the form and
// scripting the server come from OverlayTest.
class LoginOverlay : public OverlayTest {};

// Follows one opening from the drawn entries to the request and the refusal, then closes and opens
// again, so that the second request can be compared with the first.
TEST_F(LoginOverlay, ShowsItsEntriesTopToBottomAndSendsTheFormAsTyped) {
    openLogin();
    const std::vector<std::string> order = {"SE CONNECTER",
                                            "Connexion avec Facebook",
                                            "Deco",
                                            "ou",
                                            "Connexion avec Tavelo",
                                            "Pas de compte ? Inscrivez-vous !",
                                            "Mot de passe oublié",
                                            "   Not connected  "};
    // Starts below zero so that the first entry passes even at the very top. Each later entry must
    // then be strictly lower, so two texts on one line fail.
    double y = -1;
    for (const auto& text : order) {
        const platform::Text* t = overlayText(text);
        ASSERT_NE(t, nullptr) << text;
        // The position is taken in content coordinates because the texts may sit in different
        // groups, where their own y values could not be compared.
        const double at = t->localToContent(0, 0).y;
        EXPECT_GT(at, y) << text << " stands under the entry before it";
        y = at;
    }
    ASSERT_NE(field("Email"), nullptr);
    ASSERT_NE(field("Mot de passe"), nullptr);
    EXPECT_TRUE(field("Mot de passe")->isSecure);
    EXPECT_FALSE(field("Email")->isSecure);
    EXPECT_GT(field("Mot de passe")->y, field("Email")->y);

    // The delay of 200 leaves the request unanswered at the first look, 50 after the tap, and
    // answered at the second, at 350. A refusal is used because it leaves nobody signed in, so the
    // menu still offers the login for the second opening.
    serveAccount(ScriptedReply::ok(R"({"erreur":"Compte inconnu"})", 200));
    // The signs ' + & = and the space in these two values have a meaning in form data or quoting.
    // A value sent without encoding would be cut or changed on the way, and the comparisons below
    // would show it.
    fill("Email", "o'neil+fid&co=2@exemple.fr");
    fill("Mot de passe", "p&ss=wörd 1");
    ASSERT_TRUE(tapText("Connexion avec Tavelo"));
    advance(50);
    EXPECT_TRUE(host.native.activityIndicator()) << "while the server answers";
    auto sent = accountRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // The keys are compared as a list, so their order counts as well as their presence; a key
    // added to the form has to be added here too.
    EXPECT_EQ(sent[0].fieldKeys(),
              (std::vector<std::string>{"FROMwhere", "email", "mdp", "cityCode", "VERS"}));
    EXPECT_EQ(sent[0].field("FROMwhere"), "login");
    EXPECT_EQ(sent[0].field("email"), "o'neil+fid&co=2@exemple.fr");
    EXPECT_EQ(sent[0].field("mdp"), "p&ss=wörd 1");
    EXPECT_EQ(sent[0].field("cityCode"), ctx.config.citycode);
    EXPECT_EQ(sent[0].field("VERS"), ctx.config.verscode);
    advance(300);
    EXPECT_FALSE(host.native.activityIndicator());

    // No check comes first: empty values are sent too.
    ASSERT_TRUE(pressAlert("Ok"));
    // The refusal's alert has been answered first, since the overlay stays open behind it and has
    // to be closed by its own button.
    ASSERT_TRUE(tapButton("btn_close"));
    advance(50);
    EXPECT_EQ(overlay(), "");
    openLogin();
    ASSERT_NE(field("Email"), nullptr);
    EXPECT_EQ(field("Email")->text(), "") << "each opening is built anew";
    ASSERT_TRUE(tapText("Connexion avec Tavelo"));
    advance(50);
    // The list covers the whole test and was copied before the second tap, so it is read again:
    // the first login is still at 0 and the new one stands at 1.
    sent = accountRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].field("email"), "");
    EXPECT_EQ(sent[1].field("mdp"), "");
}

// One answer of the server, what the user then sees and what is stored.
struct Answer {
    // Ends the test's name through the generator given below, so it must be unique among the rows
    // and hold only letters and digits, as GoogleTest asks.
    const char* name;
    ScriptedReply reply;
    std::vector<std::pair<std::string, std::string>> alerts;  // title, message, in order
    // No value means that the sign-in must not happen, and it chooses the branch of checks the
    // test takes. That differs from a blank name, which still stands for an accepted login.
    std::optional<std::string> menuName;                      // the signed-in block's name
};

// GoogleTest finds this by the type of its argument, so it has to stay in the same namespace as
// Answer. Without it a failing row would be printed as raw bytes.
void PrintTo(const Answer& a, std::ostream* os) {
    *os << a.name;
}

class LoginAnswers : public LoginOverlay, public ::testing::WithParamInterface<Answer> {};

// Runs once for each row: the same form is sent, the alerts are collected until none is left, and
// the row's menu name then decides whether a closed overlay with an account or an untouched form
// is expected.
TEST_P(LoginAnswers, ShowTheirAlertAndSignInOnlyWhenAccepted) {
    const Answer& a = GetParam();
    serveAccount(a.reply);
    openLogin();
    fill("Email", "lea@exemple.fr");
    fill("Mot de passe", "secret-123");
    ASSERT_TRUE(tapText("Connexion avec Tavelo"));
    advance(600);
    EXPECT_FALSE(host.native.activityIndicator());

    std::vector<std::pair<std::string, std::string>> shown;
    // Stops after three alerts so that one coming back endlessly cannot hang the test. The rows
    // expect one at most, so a second alert is still recorded and makes the comparison fail.
    for (int i = 0; i < 3 && alert(); ++i) {
        shown.emplace_back(alert()->title, alert()->message);
        EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"Ok"}));
        ASSERT_TRUE(pressAlert("Ok"));
        advance(10);
    }
    // Compares the full list, so a row with no alerts also proves that the user was shown nothing.
    EXPECT_EQ(shown, a.alerts);

    if (a.menuName) {
        EXPECT_EQ(overlay(), "") << "the overlay closes";
        EXPECT_EQ(current(), "PAGE_Accueil");
        EXPECT_TRUE(ctx.session.isTaveloUserConnected);
        ASSERT_TRUE(stored());
        // The expected address depends on the reply and not on the form: "Accepted" carries an
        // email and stores it, while "AcceptedWithoutNames" carries none and stores an empty one,
        // although the same address was typed.
        EXPECT_EQ(stored()->email, a.reply.body.find("email") != std::string::npos ? "lea@exemple.fr" : "");
        EXPECT_EQ(stored()->fbid, "");
        openMenu();
        EXPECT_EQ(menuName(), a.menuName);
    } else {
        EXPECT_EQ(overlay(), "PAGE_Login") << "the overlay stays";
        ASSERT_NE(field("Email"), nullptr);
        EXPECT_EQ(field("Email")->text(), "lea@exemple.fr") << "with what was typed";
        EXPECT_FALSE(stored()) << "nothing stored";
        EXPECT_FALSE(ctx.session.isTaveloUserConnected);
    }
}

// Each row becomes a test of its own, such as
// Replies/LoginAnswers.ShowTheirAlertAndSignInOnlyWhenAccepted/Refused, and can be run alone by
// that name.
INSTANTIATE_TEST_SUITE_P(
    Replies, LoginAnswers,
    ::testing::Values(
        Answer{"Refused",
               ScriptedReply::ok(R"({"erreur":"Mot de passe incorrect"})"),
               {{"Attention", "Mot de passe incorrect"}},
               std::nullopt},
        Answer{"Accepted",
               ScriptedReply::ok(
                   R"({"retour":"Bienvenue Léa","nom":"Martin","prenom":"Léa","email":"lea@exemple.fr"})"),
               {{"Parfait", "Bienvenue Léa"}},
               "Léa Martin"},
        // A refusal stays one even when the server also wrote a welcome.
        Answer{"RefusedAndAccepted",
               ScriptedReply::ok(R"({"erreur":"Compte suspendu","retour":"Bienvenue","nom":"Martin"})"),
               {{"Attention", "Compte suspendu"}},
               std::nullopt},
        Answer{"Neither", ScriptedReply::ok(R"({"nom":"Martin"})"), {}, std::nullopt},
        Answer{"NotJson", ScriptedReply::ok("<html>Erreur SQL</html>"), {}, std::nullopt},
        Answer{"AList", ScriptedReply::ok(R"([{"retour":"Bienvenue"}])"), {}, std::nullopt},
        Answer{"Status500",
               ScriptedReply::httpStatus(500, R"({"retour":"Bienvenue","nom":"Martin"})"),
               {},
               std::nullopt},
        Answer{"NoAnswer", ScriptedReply::failure(), {}, std::nullopt},
        // Without names the menu shows the blank between first name and name alone.
        Answer{"AcceptedWithoutNames",
               ScriptedReply::ok(R"({"retour":"Bienvenue"})"),
               {{"Parfait", "Bienvenue"}},
               " "}),
    [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

TEST_F(LoginOverlay, ALoginOverAnotherScreenEndsOnTheHomeScreen) {
    serveAccount(
        ScriptedReply::ok(R"({"retour":"Ok","nom":"Martin","prenom":"Léa","email":"lea@exemple.fr"})"));
    goTo("PAGE_Favoris");
    advance(600);
    // Makes sure the app really left the home screen; otherwise the last check on the current
    // screen would pass without any move.
    ASSERT_EQ(current(), "PAGE_Favoris");
    openLogin();
    EXPECT_EQ(current(), "PAGE_Favoris") << "the overlay shows over the screen";
    fill("Email", "lea@exemple.fr");
    fill("Mot de passe", "secret-123");
    ASSERT_TRUE(tapText("Connexion avec Tavelo"));
    advance(600);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Parfait");
    // Checked with the alert still unanswered: neither the closing nor the move to the home screen
    // waits for its button.
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(current(), "PAGE_Accueil");
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->nom, "Martin");
}

// Types an address before following the link, because both overlays have a field with the
// placeholder "Email" and only the typed text tells the old one from the new.
TEST_F(LoginOverlay, TheSignUpLinkPutsTheSignUpOverlayInItsPlace) {
    openLogin();
    fill("Email", "lea@exemple.fr");
    ASSERT_TRUE(tapText("Pas de compte ? Inscrivez-vous !"));
    advance(10);
    EXPECT_EQ(overlay(), "PAGE_Inscription");
    EXPECT_TRUE(overlayText("S'INSCRIRE"));
    EXPECT_FALSE(overlayText("SE CONNECTER"));
    ASSERT_NE(field("Nom"), nullptr);
    ASSERT_NE(field("Email"), nullptr);
    EXPECT_EQ(field("Email")->text(), "") << "the sign-up's own e-mail field";
    // Counts in the native list itself, since field() returns the first match and would not reveal
    // a second one left behind.
    int emailFields = 0;
    for (const auto& f : host.native.textFields())
        if (!f->isRemoved() && f->placeholder == "Email") ++emailFields;
    EXPECT_EQ(emailFields, 1) << "the login's fields are gone with it";
}

TEST_F(LoginOverlay, TheBackKeyActsForTheScreenBeneath) {
    app::installBackKey(ctx);
    goTo("PAGE_Favoris");
    advance(600);
    // The return target the screen beneath declared (its stand-in declares none).
    host.scenes.returnTo = "PAGE_Accueil";
    openLogin();
    // This flag stays false with the login shown, so it cannot tell whether the overlay is open;
    // overlay() does that here.
    EXPECT_FALSE(host.scenes.isOverlay);
    ASSERT_TRUE(pressKey("back"));
    advance(600);
    EXPECT_EQ(current(), "PAGE_Accueil") << "the return target of the screen beneath";
    EXPECT_EQ(overlay(), "");
}

}  // namespace
}  // namespace accounttest
