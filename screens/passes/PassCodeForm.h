#pragma once

// The code form of a pass screen (`CongresLoginScreen`): a panel in the palette's pink over the
// content area, the native field `loginInput` (200 wide, text centred, an empty hint), the pass's
// text under it, a clear button shown while the user edits, and the button "VALIDER".
//
// The field's text becomes the typed code when its editing ends or is submitted (the keyboard's
// return key only records it); an empty text hides the clear button again. A release on "VALIDER"
// closes the keyboard and hands over the typed code; an empty one raises "Erreur de saisie".
//
// The native field floats above the display tree: place() puts it over its box each frame, 3000
// points further right while the side menu is open, and out of sight while the screen is not
// shown. It goes with the form's group.

#include <functional>
#include <memory>
#include <string>

#include "app/AppContext.h"
#include "platform/display/DisplayObject.h"
#include "platform/native/NativeView.h"
#include "platform/widget/Button.h"

namespace screens::passes {

class PassCodeForm : public platform::Group {
  public:
    // The form from `top` to the bottom of the screen, `text` under the field (wrapped at
    // `textWidth`), "VALIDER" under the text; `onValidate` gets a non-empty typed code.
    static std::shared_ptr<PassCodeForm> make(app::AppContext& ctx, double top, const std::string& text,
                                              double textWidth,
                                              std::function<void(const std::string&)> onValidate);

    const std::string& typed() const { return typed_; }
    platform::TextField& loginInput() const { return *field_; }
    const std::shared_ptr<platform::Button>& clearButton() const { return clear_; }

    // One frame of the field's placement: over its box while `shown`, 3000 points right while
    // `menuOpen`; hidden otherwise.
    void place(bool shown, bool menuOpen);

  private:
    explicit PassCodeForm(app::AppContext& ctx) : ctx_(ctx) {}
    void onFieldEvent(const platform::TextFieldEvent& e);
    void takeTyped(const std::string& text);
    void validate();

    app::AppContext& ctx_;
    std::shared_ptr<platform::TextField> field_;
    std::shared_ptr<platform::Button> clear_;
    std::string typed_;
    std::function<void(const std::string&)> onValidate_;
    double fieldY_ = 0;
};

}  // namespace screens::passes
