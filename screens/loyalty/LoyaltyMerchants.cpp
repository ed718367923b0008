/*
 * Reads the loyalty merchants out of the local cache and turns them into rows ready for a table.
 * The load opens the database, registers the distance functions, runs the query, closes the
 * database, then builds the rows from the merchants in memory. The SQL fixes the order, and the
 * build step only walks it to place headings, so both must work from the same tiers. A failure at
 * any step gives an empty list instead of a partial one.
 */
#include "screens/loyalty/LoyaltyMerchants.h"

#include "app/kit/TextCleaning.h"
#include "shell/distance/Distance.h"
#include "shell/distance/DistanceSql.h"
#include "shell/kit/TextFixes.h"

namespace screens::loyalty {

namespace {

// The positions of the columns a merchant of the list reads, in the query's result.
struct Columns {
    int asnumber, nom, adresse, cp, ville, ext, photo, cheq, fidcol, fidind, latitude, longitude;

    // Looks the positions up by name once per query, so that reading a row needs no name search.
    // Each name here must also stand in the SELECT list.
    explicit Columns(const platform::Statement& q)
        : asnumber(q.columnIndex("asnumber")),
          nom(q.columnIndex("nom")),
          adresse(q.columnIndex("adresse")),
          cp(q.columnIndex("cp")),
          ville(q.columnIndex("ville")),
          ext(q.columnIndex("ext")),
          photo(q.columnIndex("photo")),
          cheq(q.columnIndex("cheq")),
          fidcol(q.columnIndex("fidcol")),
          fidind(q.columnIndex("fidind")),
          latitude(q.columnIndex("latitude")),
          longitude(q.columnIndex("longitude")) {}
};

LoyaltyMerchant loyaltyMerchant(const platform::ResultRow& row, const Columns& c, const app::GeoPoint& user) {
    LoyaltyMerchant m;
    m.asnumber = row.text(c.asnumber);
    m.nom = app::gsubs(row.text(c.nom), "up", kMerchantNameBytes);
    // For example "12 rue Haute", "59000" and "Lille" give "12 rue Haute", a line break, then
    // "59000 - LILLE". The only line break left is the one added here.
    m.address = shell::removebackslashn(app::gsubs(row.text(c.adresse))) + "\n" + row.text(c.cp) + " - " +
                app::upperstr(app::gsubs(row.text(c.ville)));
    std::string ext = row.text(c.ext);
    m.photourl = ext.find("http") != std::string::npos ? std::move(ext) : row.text(c.photo);
    m.cheq = row.text(c.cheq) == "1";
    // Same test as the query's WHERE clause, so it holds for every merchant that query returns.
    m.hasfid = row.text(c.fidcol) != "--" || row.text(c.fidind) != "--";
    m.distance = shell::distanceTo(user, row.text(c.latitude), row.text(c.longitude));
    return m;
}

}  // namespace

std::optional<std::vector<LoyaltyMerchant>> queryLoyaltyMerchants(platform::Database& db,
                                                                  const app::GeoPoint& user) {
    // Only the columns a merchant reads: a row of every column costs much more to hand over.
    auto query = db.prepare(
        "SELECT asnumber, nom, adresse, cp, ville, ext, photo, cheq, fidcol, fidind, latitude, longitude "
        "FROM mycommerces WHERE fidcol != '--' OR fidind != '--' "
        "ORDER BY tripalier(latitude, longitude, ?1, ?2) ASC, adh DESC, "
        "tridistance(latitude, longitude, ?1, ?2) ASC");
    if (!query) return std::nullopt;
    const Columns columns(query.value);
    std::vector<LoyaltyMerchant> merchants;
    // Two bound values serve both distance calls, since ?1 and ?2 are each used twice; latitude
    // must come first.
    const auto status = query.value.eachRow(
        std::vector<platform::SqlValue>{user.latitude, user.longitude},
        [&](const platform::ResultRow& row) { merchants.push_back(loyaltyMerchant(row, columns, user)); });
    // Rows already collected are dropped when reading stops on an error.
    if (!status) return std::nullopt;
    return merchants;
}

LoyaltyMerchantList buildLoyaltyMerchantList(std::vector<LoyaltyMerchant> merchants,
                                             const std::vector<double>& tiers) {
    LoyaltyMerchantList list;
    // The merchants move in first; everything below reads `list.merchants`, as the parameter is no
    // longer usable.
    list.merchants = std::move(merchants);
    std::vector<double> distances;
    distances.reserve(list.merchants.size());
    for (const auto& m : list.merchants) distances.push_back(m.distance);
    const shell::BandWalk walk = shell::walkBands(distances, tiers);
    // Rows refer to merchants by index, so `list.merchants` must not be reordered once the rows
    // exist.
    std::vector<std::size_t> indices(list.merchants.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
    list.rows = shell::withHeadings<MerchantListRow>(
        indices, walk.headings,
        [](const shell::BandHeading& h) { return MerchantListRow{.heading = true, .text = h.text}; },
        [](std::size_t i) { return MerchantListRow{.merchant = i}; });
    return list;
}

LoyaltyMerchantList loadLoyaltyMerchants(const std::string& path, const app::GeoPoint& user,
                                         const std::vector<double>& tiers) {
    auto db = platform::Database::open(path);
    if (!db) return {};
    // Must come before the query is prepared, because its ORDER BY calls both functions.
    if (!shell::registerDistanceFunctions(db.value, tiers, shell::kTridistance | shell::kTripalier))
        return {};
    auto merchants = queryLoyaltyMerchants(db.value, user);
    db.value.close();
    if (!merchants) return {};
    return buildLoyaltyMerchantList(std::move(*merchants), tiers);
}

}  // namespace screens::loyalty
