/*
 * Builds the pieces the account pages draw with and handles the server's outcome for them in one
 * place. Text goes from a field's listener into a string the page owns, and the page reads that
 * string when its button is released. The page turns the activity indicator on before it sends a
 * request, and answer() turns it off again. The show and hide hooks act on the home screen's
 * search field through ctx_.ports.home.
 */
#include "screens/account/AccountOverlay.h"

#include "app/account/AccountSession.h"
#include "app/colorsRGB.h"
#include "app/scene/SceneNames.h"
#include "platform/native/NativeView.h"
#include "platform/widget/Button.h"

namespace screens::account {

namespace {

constexpr double kFieldHeight = 30;
constexpr double kButtonHeight = 36;

}  // namespace

platform::Color AccountOverlay::pink() const {
    return app::toColor(ctx_.palette.RGB("ZELKpink"));
}

// The listener keeps a reference to `value` after this returns, so pass a member of the page, not
// a local variable.
std::shared_ptr<shell::LabeledTextField> AccountOverlay::addField(platform::ScrollView& scroll, double top,
                                                                  const std::string& placeholder, bool secure,
                                                                  std::string& value) {
    // Three quarters of the screen, centred: with W = 320 the field is 240 wide and starts at 40.
    const double width = 0.75 * ctx_.globals.W;
    shell::TextFieldOptions o;
    o.left = (ctx_.globals.W - width) / 2;
    o.top = top;
    o.width = width;
    o.height = kFieldHeight;
    o.placeholder = placeholder;
    o.isSecure = secure;
    o.fontSize = 12;
    o.fontColor = platform::Color::grey(0.8);
    o.labelFontColor = platform::Color::grey(0.8);
    o.labelWidth = 0;
    o.strokeWidth = 0;
    o.strokeColor = platform::Color{0, 0, 0, 0};
    o.backgroundColor = platform::Color{0, 0, 0, 0};
    // The value is the text of the latest edit: the page outlives none of its fields.
    o.listener = [&value](const platform::TextFieldEvent& e) {
        // Other phases leave the value alone, so a field that is never edited keeps the string it
        // started with.
        if (e.phase == platform::TextFieldPhase::Editing) value = e.text;
    };
    auto field = shell::newTextField(ctx_, std::move(o));
    scroll.insert(field);
    return field;
}

void AccountOverlay::addButton(platform::ScrollView& scroll, double top, const std::string& id,
                               const std::string& label, platform::Color fill,
                               std::function<void()> onRelease) {
    platform::ButtonOptions o;
    o.id = id;
    o.left = 10;
    o.top = top;
    o.width = ctx_.globals.W - 20;
    o.height = kButtonHeight;
    o.shape = platform::ButtonShape::Rect;
    o.cornerRadius = 2;
    // The second colour is the same fill at three quarters of its brightness, with the alpha kept:
    // a channel of 1 becomes 0.75.
    o.fillColor = {fill, platform::Color{fill.r * 0.75, fill.g * 0.75, fill.b * 0.75, fill.a}};
    o.label = label;
    o.fontSize = 12;
    o.labelColor = {platform::Color{1, 1, 1, 1}, platform::Color{1, 1, 1, 1}};
    // An empty action is allowed: the test keeps the release from calling an empty std::function,
    // which would throw.
    o.onRelease = [action = std::move(onRelease)](const platform::ButtonEvent&) {
        if (action) action();
    };
    scroll.insert(platform::newButton(ctx_.sys, std::move(o)));
}

void AccountOverlay::alert(const std::string& title, const std::string& message) {
    ctx_.sys.native.showAlert(title, message, {"Ok"});
}

// The caller builds `account` before the outcome is known; it is used only for Accepted. The
// account is saved before `accepted` runs, so whatever that opens comes after the sign-in.
void AccountOverlay::answer(const app::AccountOutcome& outcome, const platform::Json& account,
                            const std::function<void()>& accepted) {
    ctx_.sys.native.setActivityIndicator(false);
    using Kind = app::AccountOutcome::Kind;
    switch (outcome.kind) {
        case Kind::Refused:
            alert("Attention", outcome.message);
            break;
        case Kind::Accepted:
            alert("Parfait", outcome.message);
            app::save_user(ctx_, account);
            if (accepted) accepted();
            break;
        // Only the indicator changes here: the overlay stays open with the typed values, ready for
        // another try.
        case Kind::NoAnswer:
        case Kind::Silent:
            break;
    }
}

void AccountOverlay::closeOverlay() {
    ctx_.sys.native.setKeyboardFocus(nullptr);
    ctx_.sys.scenes.hideOverlay(platform::Effect::Fade, 0);
}

void AccountOverlay::willShow() {
    ctx_.ports.home->removeEcouteursearchfield();
}

void AccountOverlay::willHide() {
    if (ctx_.sys.scenes.currentSceneName() == app::scene::PAGE_Accueil)
        ctx_.ports.home->installEcouteursearchfield();
}

}  // namespace screens::account
