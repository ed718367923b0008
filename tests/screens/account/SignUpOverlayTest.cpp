// The sign-up overlay: the password checks before anything is sent, the form in its key order, the
// server's answer, and the themes screen after an accepted sign-up with the typed account signed in.
#include <gtest/gtest.h>

#include "platform/native/NativeViews.h"
#include "tests/screens/account/OverlayTest.h"

namespace accounttest {
namespace {

using platform::ScriptedReply;

// Adds the two steps these tests share; the overlay must be open before either is called.
class SignUpOverlay : public OverlayTest {
  protected:
    // Only the passwords vary. The name and address are fixed, and the tests below compare the
    // request, the stored account and the kept form with these very values.
    void fillForm(const std::string& mdp, const std::string& confirmation) {
        fill("Nom", "Martin");
        fill("Prenom", "Léa");
        fill("Email", "lea@exemple.fr");
        fill("Mot de passe", mdp);
        fill("Vérifier le mot de passe", confirmation);
    }
    void send() {
        ASSERT_TRUE(tapText("Valider l'inscription et se connecter"));
        // Long enough for the request to leave, yet shorter than the delays of 200 and 500
        // scripted below, so those tests can look at the state before the answer.
        advance(50);
    }
};

// Two passwords, and the alert they give (none: the form is sent).
struct PasswordCase {
    const char* name;
    std::string mdp, confirmation;
    // No value means the passwords pass the checks and one request is expected; otherwise this is
    // the exact message of the alert.
    std::optional<std::string> alert;
};

// Lets GoogleTest name the case in its messages; it must stay in the namespace of PasswordCase to
// be found.
void PrintTo(const PasswordCase& c, std::ostream* os) {
    *os << c.name;
}

class SignUpChecks : public SignUpOverlay, public ::testing::WithParamInterface<PasswordCase> {};

// Tells a local check from the server's refusal by time and by requests: an alert must be there
// soon after the tap with nothing sent, or there is no alert and exactly one request.
TEST_P(SignUpChecks, ComeInOrderBeforeAnythingIsSent) {
    const PasswordCase& c = GetParam();
    // The answer takes 500 and the test looks after 50, so an alert seen by then cannot be the
    // server's, though both bear the title "Attention".
    serveAccount(ScriptedReply::ok(R"({"erreur":"Un compte existe déjà"})", 500));
    openSignUp();
    fillForm(c.mdp, c.confirmation);
    send();
    if (c.alert) {
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, "Attention");
        EXPECT_EQ(alert()->message, *c.alert);
        EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"Ok"}));
        EXPECT_TRUE(accountRequests().empty()) << "no request";
        EXPECT_FALSE(host.native.activityIndicator());
    } else {
        EXPECT_FALSE(alert()) << "no alert before the answer";
        ASSERT_EQ(accountRequests().size(), 1u);
        // The password must reach the request unchanged, accents and spaces included.
        EXPECT_EQ(accountRequests()[0].field("mdp"), c.mdp);
    }
    // Holds for both branches: a failed check leaves the overlay open, and so does a request still
    // waiting for its answer.
    EXPECT_EQ(overlay(), "PAGE_Inscription");
}

INSTANTIATE_TEST_SUITE_P(Passwords, SignUpChecks,
                         ::testing::Values(
                             // The mismatch comes first, whatever the lengths.
                             PasswordCase{"SevenBytesAgainstADifferentEight", "abcdefg", "abcdefgh",
                                          "Les mots de pass ne sont pas identiques"},
                             // Bytes are counted: an accented letter is two.
                             PasswordCase{"SevenLettersOfEightBytes", "abcdéfg", "abcdéfg", std::nullopt},
                             PasswordCase{"EqualShortOnes", "abc1234", "abc1234",
                                          "Le mot de pass doit contenir au moins 8 caractères"},
                             PasswordCase{"EqualLongOnes", "un mot de passe assez long",
                                          "un mot de passe assez long", std::nullopt}),
                         [](const ::testing::TestParamInfo<PasswordCase>& info) {
                             // The name ends up in the test's name, so it must be unique and made
                             // of letters and digits.
                             return std::string(info.param.name);
                         });

// Follows a sign-up from another screen to the end: the form, the request, the alert, the slide to
// the themes and the grid of the new account.
TEST_F(SignUpOverlay, AnAcceptedSignUpOverAnyScreenSignsTheTypedAccountInAndGoesToTheThemes) {
    // Scripted before the sign-up because signing in leads to a theme fetch; the single theme is
    // the one looked for in the grid at the end.
    serveThemes({{"3", "Mode"}});
    serveAccount(
        ScriptedReply::ok(R"({"retour":"Votre compte est créé","nom":"Autre","prenom":"Nom"})", 200));
    goTo("PAGE_Favoris");
    advance(600);
    ASSERT_EQ(current(), "PAGE_Favoris");
    openSignUp();
    EXPECT_EQ(current(), "PAGE_Favoris") << "the overlay shows over the screen";
    // All three fields are checked before they are dereferenced, so a missing one ends the test
    // instead of crashing it.
    ASSERT_TRUE(field("Mot de passe") && field("Vérifier le mot de passe") && field("Nom"));
    EXPECT_EQ(field("Mot de passe")->isSecure, true);
    EXPECT_EQ(field("Vérifier le mot de passe")->isSecure, true);
    EXPECT_FALSE(field("Nom")->isSecure);
    fillForm("motdepasse8", "motdepasse8");
    send();
    EXPECT_TRUE(host.native.activityIndicator());
    const auto sent = accountRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fieldKeys(),
              (std::vector<std::string>{"FROMwhere", "nom", "prenom", "email", "mdp", "cityCode", "VERS"}));
    EXPECT_EQ(sent[0].field("FROMwhere"), "inscription");
    EXPECT_EQ(sent[0].field("nom"), "Martin");
    EXPECT_EQ(sent[0].field("prenom"), "Léa");
    EXPECT_EQ(sent[0].field("email"), "lea@exemple.fr");
    // A key that was not sent gives no value at all, which is not the same as a key sent empty.
    EXPECT_FALSE(sent[0].field("maVille"));

    // Together with the 50 spent in send() this makes 350, past the answer's delay of 200.
    advance(300);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Parfait");
    EXPECT_EQ(alert()->message, "Votre compte est créé");
    EXPECT_FALSE(host.native.activityIndicator());
    EXPECT_EQ(overlay(), "");
    advance(500);
    EXPECT_EQ(current(), "PAGE_UserOptions2") << "after the slide";
    // The typed account, not the names of the reply.
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->nom, "Martin");
    EXPECT_EQ(stored()->prenom, "Léa");
    EXPECT_EQ(stored()->email, "lea@exemple.fr");
    // The menu puts the first name before the name, so "Martin" and "Léa" read "Léa Martin".
    EXPECT_EQ(menuName(), "Léa Martin");
    advance(600);
    // A cell's label is a hash and the name in capitals, then the id on a second line: theme 3,
    // "Mode", gives "#MODE\n3".
    EXPECT_TRUE(sees("#MODE\n3")) << "the signed-in account's themes";
}

// The passwords are equal and long enough, so the local checks let the form through and the alert
// can only come from the server.
TEST_F(SignUpOverlay, ARefusalKeepsTheFormAndStoresNothing) {
    serveAccount(ScriptedReply::ok(R"({"erreur":"Un compte existe déjà avec cet email"})"));
    openSignUp();
    fillForm("motdepasse8", "motdepasse8");
    send();
    advance(300);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Attention");
    EXPECT_EQ(alert()->message, "Un compte existe déjà avec cet email");
    EXPECT_EQ(overlay(), "PAGE_Inscription");
    ASSERT_NE(field("Nom"), nullptr);
    // The typed name is still there, so the user can correct the form and send it again without
    // starting over.
    EXPECT_EQ(field("Nom")->text(), "Martin");
    EXPECT_FALSE(stored());
    EXPECT_FALSE(ctx.session.isTaveloUserConnected);
}

}  // namespace
}  // namespace accounttest
