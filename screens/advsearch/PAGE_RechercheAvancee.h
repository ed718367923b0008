#pragma once

// The advanced merchant search form: three native fields (a shop's name or sign, a brand, product
// words, see SearchFields) and VALIDER, which opens the results overlay `PAGE_Commerces_Search`
// over the form (fade, 400 ms) with the committed texts, or alerts "Veuillez entrer plus de 2
// caractères dans un champ utilisé" when no text holds more than 2 bytes or one holds 1 or 2.
//
// Coming back from a merchant page opened from those results (its back button leaves
// `backfromfiche` "toto" and the query in `maRecherche`), the form reopens the results by itself
// (from the left, 400 ms) and empties both; any other arrival shows the form alone, its fields as
// they were left. The back button (slide right, 400 ms) and the back key lead home.
//
// Native fields float above everything: while the form is shown, each frame puts them at their
// places when the stage is at rest (x 0) and no overlay covers the form, and out of sight otherwise.
// As the form begins to hide they go out of sight and the keyboard closes. The overlay's hooks
// detach the side menu's drag handler while it covers the form (the overlay attaches its own).

#include <memory>

#include "app/AppContext.h"
#include "platform/core/RunLoop.h"
#include "screens/advsearch/SearchFields.h"
#include "shell/frames/OverlayHooks.h"
#include "shell/frames/ScreenFrame.h"

namespace screens::advsearch {

class PAGE_RechercheAvancee : public shell::ScreenFrame, public shell::OverlayHooks {
  public:
    explicit PAGE_RechercheAvancee(app::AppContext& ctx);

    static constexpr const char* kTitle = "RECHERCHE AVANCEE";
    static constexpr const char* kBar = "effectuez votre recherche";
    static constexpr const char* kInvalid = "Veuillez entrer plus de 2 caractères dans un champ utilisé";

    void overlayBegan() override;
    void overlayEnded() override;

    // The fields, while the view is built.
    SearchFields* fields() const { return fields_.get(); }

  private:
    HeaderText headerText(const platform::Params&) const override { return {kTitle}; }
    void drawBackdrop(platform::Group& view) override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void willShow(const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;

    void validate();
    // One frame of the rule that keeps the native fields out of the way.
    void keepFields();

    std::shared_ptr<SearchFields> fields_;
    bool overlayUp_ = false;
    platform::ListenerId keeper_ = 0;
};

}  // namespace screens::advsearch
