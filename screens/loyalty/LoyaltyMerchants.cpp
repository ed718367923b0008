#include "screens/loyalty/LoyaltyMerchants.h"

#include "app/kit/TextCleaning.h"
#include "shell/distance/Distance.h"
#include "shell/distance/DistanceSql.h"
#include "shell/kit/TextFixes.h"

namespace screens::loyalty {

namespace {

std::string value(const platform::DbRow& row, const char* column) {
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

}  // namespace

LoyaltyMerchant loyaltyMerchant(const platform::DbRow& row, const app::GeoPoint& user) {
    LoyaltyMerchant m;
    m.asnumber = value(row, "asnumber");
    m.nom = app::gsubs(value(row, "nom"), "up", kMerchantNameBytes);
    m.address = shell::removebackslashn(app::gsubs(value(row, "adresse"))) + "\n" + value(row, "cp") + " - " +
                app::upperstr(app::gsubs(value(row, "ville")));
    const std::string ext = value(row, "ext");
    m.photourl = ext.find("http") != std::string::npos ? ext : value(row, "photo");
    m.cheq = value(row, "cheq") == "1";
    m.hasfid = value(row, "fidcol") != "--" || value(row, "fidind") != "--";
    m.distance = shell::distanceTo(user, value(row, "latitude"), value(row, "longitude"));
    return m;
}

std::optional<std::vector<platform::DbRow>> queryLoyaltyMerchants(platform::Database& db,
                                                                  const app::GeoPoint& user) {
    auto rows = db.query(
        "SELECT * FROM mycommerces WHERE fidcol != '--' OR fidind != '--' "
        "ORDER BY tripalier(latitude, longitude, ?1, ?2) ASC, adh DESC, "
        "tridistance(latitude, longitude, ?1, ?2) ASC",
        {user.latitude, user.longitude});
    if (!rows) return std::nullopt;
    return std::move(rows.value);
}

LoyaltyMerchantList buildLoyaltyMerchantList(const std::vector<platform::DbRow>& rows,
                                             const app::GeoPoint& user, const std::vector<double>& tiers) {
    LoyaltyMerchantList list;
    list.merchants.reserve(rows.size());
    std::vector<double> distances;
    distances.reserve(rows.size());
    for (const auto& row : rows) {
        list.merchants.push_back(loyaltyMerchant(row, user));
        distances.push_back(list.merchants.back().distance);
    }
    const shell::BandWalk walk = shell::walkBands(distances, tiers);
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
    if (!shell::registerDistanceFunctions(db.value, tiers, shell::kTridistance | shell::kTripalier))
        return {};
    auto rows = queryLoyaltyMerchants(db.value, user);
    db.value.close();
    if (!rows) return {};
    return buildLoyaltyMerchantList(*rows, user, tiers);
}

}  // namespace screens::loyalty
