#pragma once

// The cards of the merchant page's horizontal deal and product sliders.

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "platform/display/DisplayObject.h"

namespace shell {

// Texts ready for display: the merchant page passes the title upper-cased and cut to 20 bytes,
// the merchant name upper-cased and the dates from getdatestring.
struct DealCard {
    std::string title, commerce, validity_dbt, validity_fin;
};

struct ProductCard {
    std::string title, commerce;
    std::string prix, prixLabel;
    std::optional<std::string> prixBarre;  // the former price of a promoted product, when known
    std::string promo;                     // "1" for a promoted product
};

// A deal card: the title (bold 11, white, from x 20, centred at y 15) on a tag of the palette
// colour `bonsplanscolor` 6 wider and 4 higher than it, the merchant name under it (bold 9,
// black) and "du <start>\nau <end>" (bold 8, black, centred at y 47).
std::shared_ptr<platform::Group> createvignbpforslide(const app::AppContext& ctx, const DealCard& card);

// A product card: the same title on a tag of `produitscolor` and the merchant name; then, unless
// `prix` is "0.00", the price line prixLabel + prix + the catalogue currency (bold 11, grey 0.2,
// centred at y 47, or 53 when a former price is shown), and for a promoted product with a former
// price, that price (regular 8, grey 0.2) 8 above the price line, struck through. Without a price
// line the former price keeps the place it has above one.
std::shared_ptr<platform::Group> createvignprodforslide(const app::AppContext& ctx, const ProductCard& card);

}  // namespace shell
