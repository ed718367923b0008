/*
 * Reads one category's products from the database file and turns them into an ordered list with
 * distance headings. loadProductList runs the steps in order: open, register the SQL distance
 * function, query, close, then build from the rows in memory. The query's order matters twice,
 * since the band walk runs over the rows nearest first and the stable sorts leave equal rows in
 * that order. Each price is parsed and formatted once, as its row is read, and the sorts and the
 * drawing use that result.
 */
#include "screens/catalogue/ProductListBuild.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "app/kit/TextCleaning.h"
#include "app/store/RowText.h"
#include "shell/distance/DistanceSql.h"

namespace screens::catalogue {

// Any other text, the empty one included, reads as Distance.
ProductSort productSortOf(const std::string& triprod) {
    if (triprod == "prixCr") return ProductSort::PriceUp;
    if (triprod == "prixDecr") return ProductSort::PriceDown;
    return ProductSort::Distance;
}

std::string triprodOf(ProductSort sort) {
    switch (sort) {
        case ProductSort::PriceUp:
            return "prixCr";
        case ProductSort::PriceDown:
            return "prixDecr";
        case ProductSort::Distance:
            break;
    }
    return "dist";
}

std::optional<double> priceNumber(const std::string& text) {
    // from_chars accepts no leading blanks, and trailing ones would fail the full-length test
    // below.
    const std::string t = app::trim(text);
    if (t.empty()) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be used up: "12.50 EUR" parses as 12.5 but leaves " EUR", so it is no
    // number. from_chars also reads "inf" and "nan", which isfinite refuses; a NaN would break the
    // ordering that the sorts rely on.
    if (error != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string twoDecimals(double price) {
    std::array<char, 64> buffer{};
    auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), price, std::chars_format::fixed, 2);
    // Fixed notation of a huge number can need over 300 digits; when it does not fit the buffer
    // the text is empty.
    if (error != std::errc()) return {};
    std::string out(buffer.data(), end);
    // -0.001 reads "-0.00": no price either.
    if (out == "-0.00") out.erase(0, 1);
    return out;
}

namespace {

std::string value(const platform::DbRow& row, const char* column) {
    return app::columnText(row, column);
}

ProductEntry entryOf(const platform::DbRow& r) {
    ProductEntry p;
    p.prodnum = value(r, "prodnum");
    p.asnumber = value(r, "asnumber");
    p.nom = app::gsubs(value(r, "nom"), "up", 50);
    p.nomcomm = app::gsubs(value(r, "nomcomm"), "up", 50);
    p.latitude = value(r, "latitude");
    p.longitude = value(r, "longitude");
    p.price = priceNumber(value(r, "prix"));
    p.priceText = p.price ? twoDecimals(*p.price) : std::string();
    p.prixLabel = value(r, "prixLabel");
    p.promo = value(r, "promo");
    p.prixBarre = value(r, "prixBarre");
    const std::string thumb = value(r, "thumb");
    p.pictureUrl = thumb.find("http") != std::string::npos ? thumb : value(r, "photo");
    return p;
}

}  // namespace

std::optional<std::vector<ProductEntry>> queryProducts(platform::Database& db, const ProductFilter& filter,
                                                       const app::GeoPoint& user) {
    // The columns a row shows, not the 35: reading the others would only cost time.
    std::string sql =
        "SELECT prodnum, asnumber, nom, nomcomm, latitude, longitude, prix, prixLabel, promo, prixBarre, "
        "thumb, photo FROM myproduits WHERE cat = ?";
    // Values are bound in the order of the question marks, so the sub-category must be added
    // between the category and the position. Category "12" with sub-category "3" binds 12, 3,
    // latitude, longitude; with "0" it binds 12, latitude, longitude.
    std::vector<platform::SqlValue> params{filter.catnumber};
    if (!filter.sscatnumber.empty() && filter.sscatnumber != "0") {
        sql += " AND sscat = ?";
        params.emplace_back(filter.sscatnumber);
    }
    sql += " ORDER BY tridistance(latitude, longitude, ?, ?) ASC";
    params.emplace_back(user.latitude);
    params.emplace_back(user.longitude);
    auto rows = db.query(sql, params);
    // A failed query is told apart from a category without products, which gives an empty vector.
    if (!rows) return std::nullopt;
    std::vector<ProductEntry> out;
    out.reserve(rows.value.size());
    for (const auto& r : rows.value) out.push_back(entryOf(r));
    return out;
}

ProductList buildProductList(std::vector<ProductEntry> rows, ProductSort sort, const app::GeoPoint& user,
                             const std::vector<double>& tiers) {
    std::vector<double> distances;
    distances.reserve(rows.size());
    for (ProductEntry& p : rows) {
        p.distance = shell::distanceTo(user, p.latitude, p.longitude);
        distances.push_back(p.distance);
    }
    // Bands are matched to rows by index, so the walk must come before any sort; once copied into
    // the rows they move with them.
    shell::BandWalk walk = shell::walkBands(distances, tiers);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].band = walk.bands[i];

    auto price = [](const ProductEntry& p) { return p.price.value_or(0); };
    switch (sort) {
        case ProductSort::Distance:
            // Only rows of one band change places, so the headings' positions stay right.
            std::stable_sort(rows.begin(), rows.end(), [&](const ProductEntry& a, const ProductEntry& b) {
                // Bands 1, 1, 2 with prices 9, 4, 1 come out as 4, 9, 1: the cheapest row stays
                // last, and the heading of band 2 still points at position 2.
                if (a.band != b.band) return a.band < b.band;
                return price(a) < price(b);
            });
            return {std::move(rows), std::move(walk.headings)};
        case ProductSort::PriceUp:
            std::stable_sort(rows.begin(), rows.end(), [&](const ProductEntry& a, const ProductEntry& b) {
                return price(a) < price(b);
            });
            break;
        case ProductSort::PriceDown:
            std::stable_sort(rows.begin(), rows.end(), [&](const ProductEntry& a, const ProductEntry& b) {
                // Comparing with > keeps equal prices nearest first, which reversing an ascending
                // list would not.
                return price(a) > price(b);
            });
            break;
    }
    // A price sort mixes the bands, so no heading could stand before a whole group.
    return {std::move(rows), {}};
}

ProductList loadProductList(const std::string& path, const ProductFilter& filter, ProductSort sort,
                            const app::GeoPoint& user, const std::vector<double>& tiers) {
    auto db = platform::Database::open(path);
    if (!db) return {};
    if (!shell::registerDistanceFunctions(db.value, tiers, shell::kTridistance)) return {};
    auto rows = queryProducts(db.value, filter, user);
    // The entries own their strings, so the connection can close before they are used. Closing
    // ahead of the test below covers a failed query as well.
    db.value.close();
    if (!rows) return {};
    return buildProductList(std::move(*rows), sort, user, tiers);
}

}  // namespace screens::catalogue
