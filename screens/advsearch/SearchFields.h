#pragma once

// The three native fields of the advanced search form, one under the other with their labels
// above them and their clear buttons at their right: the shop's name or sign, the brand, the
// product words.
//
// Each field has a committed text, "" at first: the field's text when its editing ends (the focus
// leaves it, the keyboard closes) or is submitted (the return key, which also closes the keyboard).
// A committed text of 1 or 2 bytes raises "Erreur de saisie" / "Veuillez entrer plus de 2
// caractères" (once per editing) and stays, as does the text in the field. While the user types,
// the clear button shows at 20 % and answers touches; an empty committed text hides it. Touching
// it empties its field and its committed text at once and hides it until the user types there
// again.
//
// The native fields float above the display tree: place() puts them at their places or 1000 points
// left of the screen's edge, out of sight. They are made out of sight, and go with the group.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/merchants/AdvancedQuery.h"
#include "platform/display/DisplayObject.h"
#include "platform/native/NativeView.h"
#include "platform/widget/Button.h"

namespace screens::advsearch {

class SearchFields : public platform::Group {
  public:
    // The fields from `top` (the first label's top) downwards.
    static std::shared_ptr<SearchFields> make(app::AppContext& ctx, double top);

    // The committed texts.
    app::AdvancedQuery query() const;

    // Every field at its place, or all out of sight.
    void place(bool inSight);

    // The vertical centre of the middle field, in the group.
    double middleY() const { return fields_[1].centreY; }

    // The native fields, the clear buttons: 0 name, 1 brand, 2 product words.
    platform::TextField& field(int i) const { return *fields_.at(i).field; }
    platform::Button& clearButton(int i) const { return *fields_.at(i).clear; }

    static constexpr const char* kShortTitle = "Erreur de saisie";
    static constexpr const char* kShortText = "Veuillez entrer plus de 2 caractères";
    static constexpr double kAside = -1000;  // the x of a field out of sight

  private:
    struct Field {
        std::shared_ptr<platform::TextField> field;
        std::shared_ptr<platform::Button> clear;
        std::string committed;
        // The text checked since editing began: a submit followed by the end of editing alerts once.
        std::optional<std::string> checked;
        double centreY = 0;
    };

    explicit SearchFields(app::AppContext& ctx) : ctx_(ctx) {}
    void addField(Field& f, const std::string& label, double top, const std::string& clearId);
    void onFieldEvent(Field& f, const platform::TextFieldEvent& e);
    void commit(Field& f, const std::string& text);
    void empty(Field& f);

    app::AppContext& ctx_;
    std::array<Field, 3> fields_;
};

}  // namespace screens::advsearch
