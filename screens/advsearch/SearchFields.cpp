/*
 * Lays out three labelled native fields with their clear buttons and keeps a committed text for
 * each. Field events drive the state: typing shows the clear button, while submitting or ending
 * the edit goes through commit(), which stores the text and may alert. query() reads the committed
 * texts, not what is being typed, so an edit has to end before its text counts. The native fields
 * are not children of the group, so place() must move them and a finalize listener must remove
 * them.
 */
#include "screens/advsearch/SearchFields.h"

#include "platform/display/Text.h"
#include "shell/kit/ClearButton.h"

namespace screens::advsearch {

namespace {

constexpr double kLeft = 15;
constexpr double kFieldWidth = 200;
constexpr double kLabelGap = 20;     // from a label's top to its field's top
constexpr double kFieldStride = 75;  // from one label's top to the next
constexpr double kClearSize = 22;
constexpr double kTyping = 0.2;  // the clear button's opacity while the user types

double fieldHeight(const app::AppContext& ctx) {
    return ctx.sys.device.isAndroid() ? 40 : 30;
}

}  // namespace

std::shared_ptr<SearchFields> SearchFields::make(app::AppContext& ctx, double top) {
    auto form = std::shared_ptr<SearchFields>(new SearchFields(ctx));
    form->name = "advancedSearchFields";
    // With top at 100 the labels start at 100, 175 and 250.
    form->addField(form->fields_[0], "Rechercher une enseigne :", top, "btn_clear_name");
    form->addField(form->fields_[1], "Rechercher une marque :", top + kFieldStride, "btn_clear_brand");
    form->addField(form->fields_[2], "Rechercher un produit :", top + 2 * kFieldStride, "btn_clear_keywords");
    // The native fields go with the form.
    form->addFinalizeListener(
        [fields = std::array{form->fields_[0].field, form->fields_[1].field, form->fields_[2].field}] {
            for (const auto& f : fields) f->removeSelf();
        });
    return form;
}

void SearchFields::addField(Field& f, const std::string& label, double top, const std::string& clearId) {
    auto text = std::make_shared<platform::Text>(
        platform::TextOptions{.text = label, .font = platform::kSystemFontBold, .fontSize = 13});
    text->anchorX = 0;
    text->anchorY = 0;
    text->x = kLeft;
    text->y = top;
    text->setFillColor(platform::Color::grey(0.2));
    insert(text);

    const double height = fieldHeight(ctx_);
    // From the label's top: with top at 100, 100 + 20 + 20 = 140 on Android and 100 + 20 + 15 =
    // 135 elsewhere.
    f.centreY = top + kLabelGap + height / 2;
    f.field = ctx_.sys.native.newTextField(kAside, f.centreY, kFieldWidth, height);
    f.field->anchorX = 0;
    f.field->align = platform::TextAlign::Center;
    f.field->fontSize = ctx_.sys.device.isAndroid() ? 14 : 18;
    f.field->textColor = platform::Color::grey(0.2);
    // The native field may outlive the form, so the watch is tested before `this` or `f` is
    // touched; `f` is an element of fields_ and lives as long as the form.
    f.field->setListener([this, watch = this->watch(), &f](const platform::TextFieldEvent& e) {
        if (watch.alive()) onFieldEvent(f, e);
    });

    // The x comes to 15 + 200 + 8 + 11 = 234: a gap of 8 after the field, then half the button.
    f.clear = shell::makeClearButton(ctx_, clearId, kLeft + kFieldWidth + 8 + kClearSize / 2, f.centreY,
                                     kClearSize, [this, &f] { empty(f); });
    f.clear->alpha = kTyping;
    insert(f.clear);
}

void SearchFields::onFieldEvent(Field& f, const platform::TextFieldEvent& e) {
    using Phase = platform::TextFieldPhase;
    switch (e.phase) {
        case Phase::Began:
            f.checked.reset();
            break;
        case Phase::Editing:
            f.clear->alpha = kTyping;
            f.clear->isVisible = true;
            break;
        case Phase::Submitted:
            // Committed before the focus goes, as losing it can end the editing and commit the
            // same text again.
            commit(f, e.text);
            ctx_.sys.native.setKeyboardFocus(nullptr);
            break;
        case Phase::Ended:
            commit(f, e.text);
            break;
    }
}

void SearchFields::commit(Field& f, const std::string& text) {
    f.committed = text;
    if (text.empty()) {
        f.clear->isVisible = false;
        return;
    }
    // Submitting "ab" alerts and records it; the end of editing then brings "ab" again and stops
    // here. A new editing resets the record, so "ab" can alert once more.
    if (f.checked == text) return;
    f.checked = text;
    if (app::isShortEntry(text)) ctx_.sys.native.showAlert(kShortTitle, kShortText, {"OK"});
}

void SearchFields::empty(Field& f) {
    f.field->setText("");
    // Cleared directly, so that query() gives "" at once without waiting for a field event.
    f.committed.clear();
    f.checked.reset();
    f.clear->isVisible = false;
}

app::AdvancedQuery SearchFields::query() const {
    return {fields_[0].committed, fields_[1].committed, fields_[2].committed};
}

void SearchFields::place(bool inSight) {
    for (const Field& f : fields_) {
        // Native fields take content coordinates, so the group's own position is converted at each
        // call.
        const platform::Point at = localToContent(kLeft, f.centreY);
        f.field->x = inSight ? at.x : kAside;
        f.field->y = at.y;
    }
}

}  // namespace screens::advsearch
