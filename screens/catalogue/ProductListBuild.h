#pragma once

// What the product list shows, worked out from `myproduits` before anything is drawn: the query of
// one category (or sub-category) ordered by distance from the user, the band walk, the sort of the
// mode chosen and, under "Distance" only, the band headings. PAGE_Catalogue_Listing draws it.

#include <optional>
#include <string>
#include <vector>

#include "app/EditionConfig.h"
#include "platform/store/Database.h"
#include "shell/distance/Distance.h"

namespace screens::catalogue {

// The list's sort modes, as `triprod` holds them: "dist", "prixCr", "prixDecr".
enum class ProductSort { Distance, PriceUp, PriceDown };
ProductSort productSortOf(const std::string& triprod);
std::string triprodOf(ProductSort sort);

// One product of the list, from its row.
struct ProductEntry {
    std::string prodnum, asnumber;
    std::string nom, nomcomm;  // cleaned and upper-cased, cut at 50 bytes
    std::string latitude, longitude;
    // The price as a number, none when the stored price is no number (it then sorts as 0 and shows
    // no price), and its text with two decimals ("12.50").
    std::optional<double> price;
    std::string priceText;
    std::string prixLabel, promo, prixBarre;
    std::string pictureUrl;  // `thumb` when it holds "http", else `photo`
    double distance = 0, band = 0;

    // Whether the row shows a price line: a number whose two-decimal form is not "0.00".
    bool showsPrice() const { return price && priceText != "0.00"; }
    // Whether it shows the promotion (the struck former price and the "PROMO" bar).
    bool showsPromotion() const { return showsPrice() && promo == "1"; }
};

// Which products: those of category `catnumber`, and unless `sscatnumber` is "0" (or empty) those
// of that sub-category, both compared as text.
struct ProductFilter {
    std::string catnumber;
    std::string sscatnumber = "0";
};

// The rows on a connection where `tridistance` is registered, nearest first; none when the query
// fails (no table, a file that is no database).
std::optional<std::vector<ProductEntry>> queryProducts(platform::Database& db, const ProductFilter& filter,
                                                       const app::GeoPoint& user);

// The list: products in the order shown, and the headings before their first product (under
// "Distance" only; band 0 has none).
struct ProductList {
    std::vector<ProductEntry> products;
    std::vector<shell::BandHeading> headings;  // positions in `products`
};

// The distances and bands of the rows as queried (over `tiers`), the sort of the mode: by band then
// price ascending, by price ascending, by price descending (a price that is no number counts as 0;
// ties keep the query's order), and the headings of "Distance".
ProductList buildProductList(std::vector<ProductEntry> rows, ProductSort sort, const app::GeoPoint& user,
                             const std::vector<double>& tiers);

// The whole build from prod.sqlite: opens it, registers `tridistance`, queries, builds. A file or
// table that cannot be read gives an empty list.
ProductList loadProductList(const std::string& path, const ProductFilter& filter, ProductSort sort,
                            const app::GeoPoint& user, const std::vector<double>& tiers);

// A stored price read as a number (decimal text with a point, blanks around allowed); none otherwise.
std::optional<double> priceNumber(const std::string& text);
// A price with exactly two decimals and a point: 12.5 gives "12.50".
std::string twoDecimals(double price);

}  // namespace screens::catalogue
