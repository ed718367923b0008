/*
 * Draws the sign-up form and sends it. Typing fills form_ and confirmation_; the button's release
 * runs signUp(), which stops with an alert if the passwords fail the check and otherwise posts the
 * form. The outcome goes to the base's answer(), which saves the account before the move to the
 * next screen.
 */
#include "screens/account/PAGE_Inscription.h"

#include "app/scene/SceneNames.h"
#include "platform/native/NativeView.h"

namespace screens::account {

namespace {

constexpr double kFieldsTop = 70, kFieldPitch = 40;

}  // namespace

void PAGE_Inscription::drawContent(platform::ScrollView& scroll, const platform::Params&) {
    // The lambda moves `top` on by 40 per field: the five fields start at 70, 110, 150, 190 and
    // 230, which leaves 270 and puts the button at 280.
    double top = kFieldsTop;
    auto field = [&](const char* placeholder, bool secure, std::string& value) {
        addField(scroll, top, placeholder, secure, value);
        top += kFieldPitch;
    };
    field("Nom", false, form_.nom);
    field("Prenom", false, form_.prenom);
    field("Email", false, form_.email);
    field("Mot de passe", true, form_.mdp);
    field("Vérifier le mot de passe", true, confirmation_);
    addButton(scroll, top + 10, "btn_signup_send", "Valider l'inscription et se connecter", pink(),
              [this] { signUp(); });
}

void PAGE_Inscription::signUp() {
    switch (app::checkSignUp(form_.mdp, confirmation_)) {
        case app::SignUpCheck::Mismatch:
            alert("Attention", "Les mots de pass ne sont pas identiques");
            return;
        case app::SignUpCheck::TooShort:
            alert("Attention", "Le mot de pass doit contenir au moins 8 caractères");
            return;
        case app::SignUpCheck::Ok:
            break;
    }
    ctx_.sys.native.setActivityIndicator(true);
    const platform::Watch alive = this->alive();
    // A copy, so the account signed in is the one that was posted, even if the fields are edited
    // while the answer is awaited.
    const app::SignUpForm sent = form_;
    app::postSignUp(ctx_, sent, [this, &ctx = ctx_, alive, sent](const app::AccountOutcome& outcome) {
        // The page may be gone when the answer comes. Then `this` must not be touched, so the
        // indicator is turned off through the separately captured context.
        if (!alive.alive()) {
            ctx.sys.native.setActivityIndicator(false);
            return;
        }
        answer(outcome, app::signUpAccount(sent), [this] {
            ctx_.sys.scenes.gotoScene(app::scene::PAGE_UserOptions2, {platform::Effect::SlideLeft, 400});
            ctx_.sys.native.setKeyboardFocus(nullptr);
        });
    });
}

}  // namespace screens::account
