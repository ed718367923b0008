#pragma once

// The stock of the product page's ordering block, read from a one-product reply of
// `json_prod_multiV.php` (its item "comm1", never stored): the variants (`declinaisons`, each a
// `nom` and a `stock`) and the product's own stock (`qtteStock`), and the entries of the quantity
// picker that a stock gives.
//
// A stock is a whole number of units: a number or a numeric text, a fraction cut down (2.7 is 2),
// a negative, unreadable or missing value 0. A stock that is not counted offers 100 units, and the
// quantity picker never holds more than 100 entries, whatever the stock.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.h"

namespace screens::ordering {

inline constexpr int kUncountedStock = 100;
inline constexpr int kMostQuantities = 100;
inline constexpr const char* kOutOfStock = "Indisp.";

struct Variant {
    std::string nom;  // as the server sends it (the add address carries it so)
    platform::Json stock;
};

// The item "comm1" of a reply's text; none when the text is no list or holds no "comm1" object.
std::optional<platform::Json> productItem(std::string_view body);

// The variants of the item in their order; none when it has no `declinaisons` list. An entry that
// is no object, or has no text `nom`, is kept with an empty name and no stock, so that the
// positions of the others stay those the server numbers.
std::optional<std::vector<Variant>> readVariants(const platform::Json& item);

// A stock value as a whole number of units (see above).
int wholeStock(const platform::Json& value);

// What the block offers at a stock reply: the selected variant's stock (its position among the
// reply's variants, 0 when the reply lacks it) for a product with variants, else `qtteStock` when
// the stock is counted, else kUncountedStock.
struct StockRule {
    bool variants = false;  // `activDeclin` "1"
    bool counted = false;   // `activStock` "1"
};
int productStock(const platform::Json& item, StockRule rule, std::size_t selectedVariant);

// The quantity picker's entries: "Indisp." alone at 0, else "1" up to the stock, at most
// kMostQuantities of them.
std::vector<std::string> quantityEntries(int stock);

}  // namespace screens::ordering
