/*
 * Builds the code form and carries a typed code from the native field to the caller. The end of
 * editing or a submit stores the field's text in typed_, and the clear button empties both.
 * VALIDER closes the keyboard on press; on release validate() reads typed_ and either raises an
 * alert or posts the callback to the loop. The native field is not a child of the group and starts
 * hidden, so it shows and follows its box only through calls to place().
 */
#include "screens/passes/PassCodeForm.h"

#include <algorithm>

#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "shell/kit/ClearButton.h"

namespace screens::passes {

namespace {

constexpr double kFieldTop = 60;
constexpr double kFieldWidth = 200;
constexpr double kTextGap = 50;
constexpr double kValidateGap = 150;
constexpr double kClearSize = 25;
// Where the field goes while the side menu is open.
constexpr double kAside = 3000;

constexpr const char* kEmptyTitle = "Erreur de saisie";
constexpr const char* kEmptyText = "Veuillez entrer plus de 0 caractères dans un champ utilisé";

}  // namespace

std::shared_ptr<PassCodeForm> PassCodeForm::make(app::AppContext& ctx, double top, const std::string& text,
                                                 double textWidth,
                                                 std::function<void(const std::string&)> onValidate) {
    const double w = ctx.globals.W, h = ctx.globals.H;
    auto form = std::shared_ptr<PassCodeForm>(new PassCodeForm(ctx));
    form->name = "CongresLoginScreen";
    form->y = top;
    form->onValidate_ = std::move(onValidate);

    // The group itself is already moved down by top, so the panel starts at its origin and h - top
    // takes it to the bottom of the screen: 468 high for h = 568 and top = 100.
    auto panel = std::make_shared<platform::Rect>(w, h - top);
    panel->anchorX = panel->anchorY = 0;
    panel->setFillColor(app::toColor(ctx.palette.RGB("ZELKpink")));
    form->insert(panel);

    const bool android = ctx.sys.device.isAndroid();
    const double fieldH = android ? 40 : 30;
    form->fieldY_ = kFieldTop;
    auto box = std::make_shared<platform::RoundedRect>(kFieldWidth + 10, fieldH + 4, 4);
    box->x = w / 2;
    box->y = kFieldTop;
    box->setFillColor({1, 1, 1, 1});
    form->insert(box);

    // The box above is placed inside the group, the native field in content coordinates, hence top
    // is added here.
    form->field_ = ctx.sys.native.newTextField(w / 2, top + kFieldTop, kFieldWidth, fieldH);
    platform::TextField& f = *form->field_;
    f.isVisible = false;
    f.align = platform::TextAlign::Center;
    f.placeholder = "";
    f.fontSize = android ? 14 : 18;
    // The form holds the field, so a shared pointer to the form in this listener would keep both
    // alive in a cycle. The watch drops events that come after the form is gone.
    f.setListener([raw = form.get(), watch = form->watch()](const platform::TextFieldEvent& e) {
        if (watch.alive()) raw->onFieldEvent(e);
    });

    auto hint = std::make_shared<platform::Text>(platform::TextOptions{
        .text = text, .fontSize = 12, .width = textWidth, .align = platform::TextAlign::Center});
    hint->setFillColor({1, 1, 1, 1});
    hint->x = w / 2;
    hint->anchorY = 0;
    hint->y = kFieldTop + kTextGap - 20;
    form->insert(hint);

    const std::string resources = ctx.sys.files.path(platform::Dir::Resource, "");
    // typed_ is emptied with the field, so a release on VALIDER after a clear finds an empty code
    // even if no editing event follows.
    form->clear_ = shell::makeClearButton(ctx, "btn_clear_code", w / 2 + kFieldWidth / 2 + kClearSize / 2 + 4,
                                          kFieldTop, kClearSize, [raw = form.get()] {
                                              raw->field_->setText("");
                                              raw->typed_.clear();
                                              raw->clear_->isVisible = false;
                                          });
    form->insert(form->clear_);

    // The text starts at 60 + 50 - 20 = 90. If it is 30 high, the button stands at max(150, 130) +
    // 40 = 190; if 80 high, at max(150, 180) + 40 = 220.
    platform::ButtonOptions o;
    o.id = "btn_valider";
    o.x = w / 2;
    // Under the text, however long it is.
    o.y = std::max(kValidateGap, hint->y + hint->height() + 10) + 40;
    o.width = 64;
    o.height = 80;
    o.defaultFile = "graphicsCommon/suivrepush_btn.png";
    o.overFile = "graphicsCommon/suivrepush_btn_up.png";
    o.baseDir = resources;
    o.label = "VALIDER";
    o.font = platform::kSystemFontBold;
    o.fontSize = 9;
    o.labelColor = {platform::Color::grey(0.2), platform::Color::grey(0.5)};
    o.labelYOffset = 25;
    // The keyboard closes as the finger goes down, so the field's editing has ended (and its text
    // is the typed code) by the release.
    o.onPress = [&ctx](const platform::ButtonEvent&) { ctx.sys.native.setKeyboardFocus(nullptr); };
    o.onRelease = [raw = form.get()](const platform::ButtonEvent&) { raw->validate(); };
    form->insert(platform::newButton(ctx.sys, std::move(o)));

    // Removing the group does not remove the native field, so it is done here, through a reference
    // of the listener's own.
    form->addFinalizeListener([field = form->field_] { field->removeSelf(); });
    return form;
}

void PassCodeForm::onFieldEvent(const platform::TextFieldEvent& e) {
    using Phase = platform::TextFieldPhase;
    switch (e.phase) {
        case Phase::Began:
            break;
        case Phase::Editing:
            // typed_ keeps its earlier value until the editing ends.
            clear_->isVisible = true;
            break;
        case Phase::Submitted:
        case Phase::Ended:
            takeTyped(e.text);
            break;
    }
}

void PassCodeForm::takeTyped(const std::string& text) {
    typed_ = text;
    if (text.empty()) clear_->isVisible = false;
}

// Works from typed_, not from the field, so the editing must have ended before. The posted task
// holds copies of the callback and the code and needs nothing of the form.
void PassCodeForm::validate() {
    ctx_.sys.native.setKeyboardFocus(nullptr);
    if (typed_.empty()) {
        ctx_.sys.native.showAlert(kEmptyTitle, kEmptyText, {"OK"});
        return;
    }
    // The check may remove this form and its button: it runs once the touch is over.
    ctx_.sys.loop.post([validate = onValidate_, code = typed_] { validate(code); });
}

void PassCodeForm::place(bool shown, bool menuOpen) {
    // Converted anew on each call, so the field follows when the group or a parent moves.
    const platform::Point at = localToContent(ctx_.globals.W / 2, fieldY_);
    field_->isVisible = shown;
    field_->x = at.x + (menuOpen ? kAside : 0);
    field_->y = at.y;
}

}  // namespace screens::passes
