/*
 * Builds the sign-in form and keeps what is typed in its two native fields. make lays out the
 * page, the band and the button, and calls addField for each field. Field events then go through
 * onFieldEvent to takeTyped, which stores the text and warns when it is too short. The native
 * fields are not children of the form's group: they start hidden, and place must be called to show
 * them and again whenever the form moves or the side menu opens or closes.
 */
#include "screens/loyalty/LoginForm.h"

#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "shell/kit/ClearButton.h"

namespace screens::loyalty {

namespace {

constexpr double kBandTop = 20, kBandHeight = 200;
constexpr double kBoxWidth = 240, kBoxHeight = 32;
constexpr double kFieldWidth = 200, kFieldHeight = 28;
constexpr double kClearSize = 20;
// Where the fields go while the side menu is open.
constexpr double kAside = 3000;
// How faintly the clear buttons show.
constexpr double kFaint = 0.4;

constexpr const char* kShortTitle = "Erreur de saisie";
constexpr const char* kShortText = "Veuillez entrer plus de 2 caractères";

std::shared_ptr<platform::Text> whiteLabel(const std::string& text, double x, double y, double size,
                                           const char* font = platform::kSystemFontBold) {
    auto t =
        std::make_shared<platform::Text>(platform::TextOptions{.text = text, .font = font, .fontSize = size});
    t->setFillColor({1, 1, 1, 1});
    t->x = x;
    t->y = y;
    return t;
}

}  // namespace

std::shared_ptr<LoginForm> LoginForm::make(app::AppContext& ctx, double top,
                                           std::function<void()> onValidate) {
    const double w = ctx.globals.W, h = ctx.globals.H;
    auto form = std::shared_ptr<LoginForm>(new LoginForm(ctx));
    form->name = "AdelyaLoginScreen";
    form->y = top;

    auto page = std::make_shared<platform::Rect>(w, h - top);
    page->anchorX = page->anchorY = 0;
    page->setFillColor({1, 1, 1, 1});
    form->insert(page);
    auto band = std::make_shared<platform::Rect>(w, kBandHeight);
    band->anchorX = band->anchorY = 0;
    band->y = kBandTop;
    band->setFillColor(app::toColor(ctx.palette.RGB("ZELKpink")));
    form->insert(band);

    // On the band from 20 to 220, this label is centred at 55 and its box at 55 + 32 = 87; the
    // second pair stands at 135 and 167.
    form->addField(form->email_, "Votre identifiant", kBandTop + 35, false);
    form->addField(form->card_, "Votre numéro de carte", kBandTop + 115, true);

    const std::string resources = ctx.sys.files.path(platform::Dir::Resource, "");
    platform::ButtonOptions o;
    o.id = "btn_valider";
    o.x = w / 2;
    // The picture leaves room for the label under its disc: the whole of it answers the touch.
    o.y = kBandTop + kBandHeight + 60;
    o.width = 64;
    o.height = 80;
    o.defaultFile = "graphicsCommon/suivrepush_btn.png";
    o.overFile = "graphicsCommon/suivrepush_btn_up.png";
    o.baseDir = resources;
    o.label = "VALIDER";
    o.font = platform::kSystemFontBold;
    o.fontSize = 12;
    o.labelColor = {platform::Color::grey(0.2), platform::Color::grey(0.5)};
    o.labelYOffset = 25;
    // Dropping the focus already at the press closes the keyboard before onValidate runs at the
    // release.
    o.onPress = [&ctx](const platform::ButtonEvent&) { ctx.sys.native.setKeyboardFocus(nullptr); };
    o.onRelease = [onValidate = std::move(onValidate)](const platform::ButtonEvent&) { onValidate(); };
    form->insert(platform::newButton(ctx.sys, std::move(o)));

    // The native fields go with the form.
    form->addFinalizeListener([email = form->email_.field, card = form->card_.field] {
        // The listener holds the two fields and not the form, which would otherwise keep itself
        // alive.
        email->removeSelf();
        card->removeSelf();
    });
    return form;
}

void LoginForm::addField(Field& f, const std::string& label, double top, bool secure) {
    const double w = ctx_.globals.W;
    insert(whiteLabel(label, w / 2, top, 14));
    f.centreY = top + kBoxHeight;

    auto box = std::make_shared<platform::RoundedRect>(kBoxWidth, kBoxHeight, 6);
    box->x = w / 2;
    box->y = f.centreY;
    box->setFillColor({1, 1, 1, 1});
    insert(box);

    // The shift of 12 to the left makes room for the clear button: from the middle of the screen,
    // the field ends at 88 and the button starts at 94, inside a box that ends at 120.
    f.field = ctx_.sys.native.newTextField(w / 2 - 12, f.centreY, kFieldWidth, kFieldHeight);
    f.field->isVisible = false;
    f.field->hasBackground = false;
    f.field->isSecure = secure;
    f.field->inputType = secure ? "number" : "email";
    f.field->fontSize = 14;
    f.field->textColor = platform::Color::grey(0.2);
    // The listener captures this and f, a member of the form, so it checks the watch before
    // touching either.
    f.field->setListener([this, watch = this->watch(), &f](const platform::TextFieldEvent& e) {
        if (watch.alive()) onFieldEvent(f, e);
    });

    f.clear = shell::makeClearButton(ctx_, secure ? "btn_clear_card" : "btn_clear_email",
                                     w / 2 + kBoxWidth / 2 - kClearSize / 2 - 6, f.centreY, kClearSize,
                                     [this, &f] { empty(f); });
    f.clear->alpha = kFaint;
    insert(f.clear);
}

void LoginForm::onFieldEvent(Field& f, const platform::TextFieldEvent& e) {
    using Phase = platform::TextFieldPhase;
    switch (e.phase) {
        case Phase::Began:
            // A new visit to the field allows the short text warning again, even for unchanged
            // text.
            f.checked.reset();
            f.clear->isVisible = true;
            break;
        // Text being typed is not stored: typed changes only on Submitted, Ended or a clear.
        case Phase::Editing:
            break;
        case Phase::Submitted:
            takeTyped(f, e.text);
            // The e-mail hands the keyboard to the card number; the card number closes it.
            ctx_.sys.native.setKeyboardFocus(&f == &email_ ? card_.field.get() : nullptr);
            break;
        case Phase::Ended:
            takeTyped(f, e.text);
            break;
    }
}

void LoginForm::takeTyped(Field& f, const std::string& text) {
    f.typed = text;
    if (text.empty()) {
        f.clear->isVisible = false;
        return;
    }
    f.clear->isVisible = true;
    // When Ended follows Submitted with the same text, the warning shows once: "ab" warns at the
    // first and is passed over at the second.
    if (f.checked == text) return;
    f.checked = text;
    if (text.size() <= 2) ctx_.sys.native.showAlert(kShortTitle, kShortText, {"OK"});
}

void LoginForm::empty(Field& f) {
    f.field->setText("");
    f.typed.clear();
    f.checked.reset();
    f.clear->isVisible = false;
}

void LoginForm::clearCardNumber() {
    empty(card_);
}

void LoginForm::place(bool shown, bool menuOpen) {
    for (Field* f : {&email_, &card_}) {
        // Native fields take screen coordinates, so the form's own point is converted first.
        const platform::Point at = localToContent(ctx_.globals.W / 2 - 12, f->centreY);
        f->field->isVisible = shown;
        // An open side menu moves the fields 3000 out of the way while their visibility stays as
        // asked.
        f->field->x = at.x + (menuOpen ? kAside : 0);
        f->field->y = at.y;
    }
}

}  // namespace screens::loyalty
