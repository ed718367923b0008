#pragma once

#include "demo/Scripts.h"

namespace demo {

// A ProductItem; the one-product form adds the variants and the stock.
Json productItem(const Context& ctx, const Product& p, bool withStock = false);

// The merchant's catalogue terms: condCatalog, CatalogSurplace, Cataloglivraison, Catalogautre.
Json catalogueTerms(const Merchant& m);

// Stock of a product, or of one of its variants (1 = the first): the units that can be ordered, or
// nullopt when the stock is not counted.
std::optional<int> stockOf(const Product& p, int variant);

}  // namespace demo
