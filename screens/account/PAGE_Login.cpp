/*
 * Offers two ways into an account, the social network and the app's own server, which meet in
 * leaveForHome(). The social way runs from device events through social_, whose handlers update
 * the status text or save the account. The server way posts form_ and passes the outcome to the
 * base's answer(). drawContent() creates the status text before it starts the social network, so
 * the first status has somewhere to go.
 */
#include "screens/account/PAGE_Login.h"

#include "app/account/AccountSession.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Shapes.h"
#include "platform/native/NativeView.h"
#include "platform/widget/Button.h"
#include "shell/fontawesome.h"

namespace screens::account {

namespace {

using platform::Color;

// The social network's blue.
constexpr Color kSocialBlue{59 / 255.0, 89 / 255.0, 152 / 255.0, 1};

// Names in Top are upper edges, names in Y are the positions of texts. The log-in button covers
// 245 to 281, which leaves 10 before the sign-up button at 291.
constexpr double kSocialTop = 70, kOrY = 140, kEmailTop = 155, kPasswordTop = 195, kLoginTop = 245,
                 kSignUpTop = 291, kForgottenY = 350;

// The text's own position is set to x and y, so callers pass W / 2 to place it in the middle of
// the screen.
std::shared_ptr<platform::Text> centredText(const std::string& text, double size, Color colour, double x,
                                            double y) {
    auto t = std::make_shared<platform::Text>(platform::TextOptions{.text = text, .fontSize = size});
    t->setFillColor(colour);
    t->x = x;
    t->y = y;
    return t;
}

}  // namespace

void PAGE_Login::drawContent(platform::ScrollView& scroll, const platform::Params&) {
    const double W = ctx_.globals.W;
    addSocialButtons(scroll, kSocialTop);
    scroll.insert(centredText("ou", 12, Color::grey(0.7), W / 2, kOrY));
    addField(scroll, kEmailTop, "Email", false, form_.email);
    addField(scroll, kPasswordTop, "Mot de passe", true, form_.mdp);
    addButton(scroll, kLoginTop, "btn_login_tavelo", "Connexion avec Tavelo", pink(), [this] { logIn(); });
    addButton(scroll, kSignUpTop, "btn_to_signup", "Pas de compte ? Inscrivez-vous !", pink(), [this] {
        platform::OverlayOptions shown;
        shown.isModal = true;
        shown.time = 0;
        ctx_.sys.scenes.showOverlay(app::scene::PAGE_Inscription, shown);
    });
    scroll.insert(centredText("Mot de passe oublié", 10, Color::grey(0.6), W / 2, kForgottenY));
    addStatus(scroll);

    const platform::Watch alive = this->alive();
    // Set before socialInit(), so that an event arriving during the initialisation already finds
    // its receiver. The handlers may hold a bare `this`, because the page owns social_ and the
    // listener below checks that the page is alive before passing an event on.
    social_.emplace(ctx_.sys.device, app::SocialLogin::Handlers{
                                         .status = [this](const std::string& text) { setStatus(text); },
                                         .signedIn =
                                             [this](const platform::Json& account) {
                                                 // This way does not pass through answer(): the
                                                 // account is saved here, with no alert and no
                                                 // indicator to turn off.
                                                 app::save_user(ctx_, account);
                                                 leaveForHome();
                                             },
                                     });
    ctx_.sys.device.socialInit(
        [this, alive](const platform::SocialEvent& e) {
            // The order matters: social_ is a member, so it may be read only once the page is
            // known to be alive.
            if (alive.alive() && social_) social_->onEvent(e);
        },
        ctx_.config.socialAppId);
}

void PAGE_Login::addSocialButtons(platform::ScrollView& scroll, double top) {
    const double W = ctx_.globals.W;
    addButton(scroll, top, "btn_facebook", "Connexion avec Facebook", kSocialBlue, [this] {
        // The button is drawn before social_ is set, hence the test.
        if (social_) social_->login();
    });
    auto glyph =
        std::make_shared<platform::Text>(platform::TextOptions{.text = shell::fontawesome::glyph("FACEBOOK"),
                                                               .font = shell::fontawesome::kFontName,
                                                               .fontSize = 18});
    glyph->setFillColor({1, 1, 1, 1});
    glyph->x = 32;
    // Half the button's height of 36, which puts the glyph on its middle line.
    glyph->y = top + 18;
    scroll.insert(glyph);

    // "Deco" acts as soon as a finger touches it, not only on a release on it.
    platform::ButtonOptions o;
    o.id = "btn_deco_social";
    o.left = W - 60;
    // With top = 70 this button covers 110 to 128: 4 below the social button and clear of the "ou"
    // at 140.
    o.top = top + 40;
    o.width = 50;
    o.height = 18;
    o.shape = platform::ButtonShape::Rect;
    o.cornerRadius = 0;
    o.fillColor = {Color::grey(0.2), Color::grey(0.3)};
    o.label = "Deco";
    o.fontSize = 9;
    o.labelColor = {Color::grey(0.7), Color::grey(0.9)};
    o.onPress = [this](const platform::ButtonEvent&) {
        if (social_) social_->logout();
    };
    scroll.insert(platform::newButton(ctx_.sys, std::move(o)));
}

void PAGE_Login::addStatus(platform::ScrollView& scroll) {
    const double W = ctx_.globals.W, H = ctx_.globals.H;
    statusBox_ = std::make_shared<platform::Rect>(W - 40, 22);
    statusBox_->setFillColor(Color{0, 0, 0, 0.5});
    statusBox_->x = W / 2;
    statusBox_->y = H - 30;
    scroll.insert(statusBox_);
    // Inserted after its box and at the same point, so the text lies over the dark band.
    status_ = centredText(kNotConnected, 10, Color{1, 1, 1, 1}, W / 2, H - 30);
    status_->name = "socialStatus";
    scroll.insert(status_);
}

void PAGE_Login::setStatus(const std::string& text) {
    if (status_) status_->setText(text);
}

// Posts the typed values without a check of its own. Unlike the sign-up, the account to save is
// taken from the server's reply, not from the form. loginAccount() is called before answer() looks
// at the outcome, so it also receives the reply of a refused or missing answer.
void PAGE_Login::logIn() {
    ctx_.sys.native.setActivityIndicator(true);
    const platform::Watch alive = this->alive();
    app::postLogin(ctx_, form_, [this, &ctx = ctx_, alive](const app::AccountOutcome& outcome) {
        // With the page gone, only the captured context is used, and just to turn the indicator
        // off.
        if (!alive.alive()) {
            ctx.sys.native.setActivityIndicator(false);
            return;
        }
        answer(outcome, app::loginAccount(outcome.reply), [this] { leaveForHome(); });
    });
}

// Both ways of logging in save the account before they come here.
void PAGE_Login::leaveForHome() {
    closeOverlay();
    ctx_.sys.scenes.gotoScene(app::scene::PAGE_Accueil, {platform::Effect::None, 0});
}

}  // namespace screens::account
