#pragma once

// BasketSummary: what the edition's site tells the app about the basket, as Base64 of its JSON text
// in the `contenu` parameter of an address it leads a web view to.

#include <optional>
#include <string>
#include <string_view>

namespace shell {

struct BasketSummary {
    // The number of products in the basket; nothing when the site sends null (no basket), or a
    // value that is not a whole number.
    std::optional<int> nbProd;
    // The kind of the open basket (kDeliveryBasket or kCollectBasket as the site sends them);
    // nothing when the site sends null or no text.
    std::optional<std::string> typePanier;
};

// The summary an address carries: the text after its first "contenu=" up to the end of the
// address, percent-decoded (a site may send the Base64 text URL-encoded, its "+", "/" and "="
// escaped), Base64-decoded and read as JSON. Nothing when the address has no "contenu=" or the value
// is not Base64 of a JSON object.
std::optional<BasketSummary> basketSummaryIn(std::string_view address);

}  // namespace shell
