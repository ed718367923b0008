#pragma once

// The product row of the product list, 80 high: a bar along the left edge in the catalogue's
// colour, the product's name (wrapped, in the row-title font and the dark shade of that colour),
// the merchant's name under it, and when the product has a price the price line (label, price with
// two decimals and the currency, joined); for a promoted product the former price, struck through,
// beside the price line, and a wider bar carrying "P\nR\nO\nM\nO". The picture stands at the right.

#include "app/AppContext.h"
#include "platform/widget/TableView.h"
#include "screens/catalogue/ProductListBuild.h"

namespace screens::catalogue {

inline constexpr double kProductRowHeight = 80;

// Draws the row's texts and bars (the picture and its spinner are the screen's).
void drawProductRow(const app::AppContext& ctx, platform::Row& row, const ProductEntry& product);

// The price line, "" when the product shows none, and the former price, "" when it shows none.
std::string priceLine(const app::AppContext& ctx, const ProductEntry& product);
std::string formerPriceLine(const app::AppContext& ctx, const ProductEntry& product);

}  // namespace screens::catalogue
