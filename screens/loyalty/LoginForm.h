#pragma once

// The loyalty card's sign-in form (`AdelyaLoginScreen`): on a pink band over the content area, the
// e-mail address (`loginInput`, under "Votre identifiant") and the card number (`passwordInput`,
// masked, under "Votre numéro de carte"), each with a clear button, and the button "VALIDER".
//
// A field's text becomes its typed value when its editing ends or is submitted; a value of 1 or 2
// bytes raises "Erreur de saisie" and is kept all the same. Submitting the e-mail moves the keyboard
// to the card number; submitting the card number closes it. The clear button shows faintly while
// the field is edited and while it holds text; touching it empties the field and its value.
//
// The native fields float above the display tree: place() puts them over their boxes each frame,
// 3000 points further right while the side menu is open, and out of sight while the screen is not
// shown. They are made hidden, and go with the form's group.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "platform/display/DisplayObject.h"
#include "platform/native/NativeView.h"
#include "platform/widget/Button.h"

namespace screens::loyalty {

class LoginForm : public platform::Group {
  public:
    // The form over the content area from `top` to the bottom of the screen; `onValidate` runs when a
    // touch on "VALIDER" ends.
    static std::shared_ptr<LoginForm> make(app::AppContext& ctx, double top,
                                           std::function<void()> onValidate);

    // The typed values, as they stood when each field's editing last ended.
    const std::string& email() const { return email_.typed; }
    const std::string& cardNumber() const { return card_.typed; }
    // Empties the card-number field and its typed value (an unknown member).
    void clearCardNumber();

    // One frame of the fields' placement: over their boxes while `shown`, 3000 points right while
    // `menuOpen`; hidden otherwise.
    void place(bool shown, bool menuOpen);

    platform::TextField& loginInput() const { return *email_.field; }
    platform::TextField& passwordInput() const { return *card_.field; }

  private:
    struct Field {
        std::shared_ptr<platform::TextField> field;
        std::shared_ptr<platform::Button> clear;
        std::string typed;
        // The text last checked since editing began: a submit followed by the end of editing
        // raises the short-text alert once.
        std::optional<std::string> checked;
        double centreY = 0;
    };

    explicit LoginForm(app::AppContext& ctx) : ctx_(ctx) {}
    void addField(Field& f, const std::string& label, double top, bool secure);
    void onFieldEvent(Field& f, const platform::TextFieldEvent& e);
    void takeTyped(Field& f, const std::string& text);
    void empty(Field& f);

    app::AppContext& ctx_;
    Field email_, card_;
};

}  // namespace screens::loyalty
