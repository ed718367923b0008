#pragma once

// The floating basket button: a round button "Panier" with a count badge in the bottom right
// corner, above every screen and overlay, shown only while the basket on the edition's site holds
// products. It opens the basket page in the basket overlay.

#include <memory>
#include <optional>

#include "app/AppContext.h"
#include "platform/display/Text.h"

namespace screens {

class BasketButton {
  public:
    explicit BasketButton(app::AppContext& ctx) : ctx_(ctx) {}

    // Makes the button once (a later call does nothing): a group on the root stage, above the scene
    // stage, whose bottom right corner stands at (_W - 20, _H - 30), holding a circle of radius 20
    // labelled "Panier" (size 10, white) in the product section's colour (its dark shade while
    // pressed) and a white badge of radius 6 over its lower right corner with a black label of size
    // 6, "0". Kept as `btnPanier` (the group) and `btnPanierBadge` (the badge's label); it starts
    // hidden (opacity 0, so it is neither seen nor touched). Releasing the button or the badge
    // opens the basket page.
    void createPanier();

    // The badge shows the count, and the button is shown (opacity 1) while the count is above 0;
    // otherwise (0, or no count) it is hidden. Nothing happens before createPanier.
    void updateBtnPanier(std::optional<int> count);

    const std::shared_ptr<platform::Group>& btnPanier() const { return btnPanier_; }
    const std::shared_ptr<platform::Text>& btnPanierBadge() const { return btnPanierBadge_; }

  private:
    app::AppContext& ctx_;
    std::shared_ptr<platform::Group> btnPanier_;
    std::shared_ptr<platform::Text> btnPanierBadge_;
};

}  // namespace screens
