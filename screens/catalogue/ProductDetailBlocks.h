#pragma once

// The product page's product, read from its row of `myproduits`, and its title and price block.

#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/store/DbTypes.h"
#include "shell/detail/DetailPage.h"

namespace screens::catalogue {

// The product as the page shows it.
struct DetailProduct {
    std::string prodnum;
    std::string name;         // `nom` cleaned, upper case
    std::string description;  // `texte` cleaned, case kept
    std::string prix;         // as stored; "0.00" is no price
    std::string prixLabel;    // "" is none
    std::string promo;        // "1": a promoted product, also a deal of the first deal slot
    std::string prixBarre;    // the former price of a promoted product
    std::string photo;        // `photo` as stored ("--": none), the shared picture
    // `photo`, `photo2`, `photo3` that are set, in that order ("--", empty or absent: none).
    std::vector<std::string> photos;
};
DetailProduct detailProduct(const platform::DbRow& row);

// The lines of the price: the price and its currency, unless the price is "0.00"; the label only
// with a price; the former price and its currency for a promoted product, also without a price.
struct PriceLines {
    std::optional<std::string> price, label, former;
};
PriceLines priceLines(const DetailProduct& product, const std::string& currency);

// The block: the name on a box of the dark shade of the catalogue's colour, "Chez " and the
// merchant's name under it, then the price lines (the label, the price in bold, the former price
// struck through).
shell::DetailBlock titlePriceBlock(app::AppContext& ctx, const DetailProduct& product,
                                   const std::string& merchantName, const std::string& color);

}  // namespace screens::catalogue
