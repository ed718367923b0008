#pragma once

// The favourite column of the merchant page's action bar: "AJOUTER AUX" / "FAVORIS" while the
// merchant is not a favourite, "SUPPRIMER DES" / "FAVORIS" while it is (the store read once, as
// the button is built: app/merchants/Favourites.h). The button is 80 × 100 points, its label bold
// 9 pt grey and its caption bold 9 pt in the palette colour `maincolor`; a vertical drag of more
// than 10 points scrolls the page instead.
//
// A release adds the merchant (one row) or removes it (every row of it), then, only when the write
// succeeded, draws the button of the other state in the same place and tells `changed` the
// analytics item ("Ajout aux favoris", "suppression des favoris"). A write that fails keeps the
// button as it was and tells nothing.

#include <functional>
#include <memory>
#include <string>

#include "app/AppContext.h"
#include "platform/core/Life.h"
#include "platform/display/DisplayObject.h"
#include "platform/widget/Button.h"

namespace screens::merchants {

inline constexpr const char* kFavouriteAdded = "Ajout aux favoris";
inline constexpr const char* kFavouriteRemoved = "suppression des favoris";

class FavouriteButton {
  public:
    // Draws the button into `column`, centred at `centreX` in a column `columnWidth` wide.
    FavouriteButton(app::AppContext& ctx, platform::Group& column, double centreX, double columnWidth,
                    std::string asnumber, std::function<void(const char* item)> changed = {});
    // Takes the button off the column.
    ~FavouriteButton();
    FavouriteButton(const FavouriteButton&) = delete;
    FavouriteButton& operator=(const FavouriteButton&) = delete;

    bool favourite() const { return favourite_; }
    platform::Button* button() const { return button_.get(); }

  private:
    void draw();
    void released();

    app::AppContext& ctx_;
    std::shared_ptr<platform::Group> group_;
    double centreX_, columnWidth_;
    std::string asnumber_;
    std::function<void(const char*)> changed_;
    bool favourite_ = false;
    std::shared_ptr<platform::Button> button_;
    platform::LifeToken life_;
};

}  // namespace screens::merchants
