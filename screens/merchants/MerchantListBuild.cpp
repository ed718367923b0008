#include "screens/merchants/MerchantListBuild.h"

#include "app/kit/TextCleaning.h"
#include "shell/distance/DistanceSql.h"

namespace screens::merchants {

namespace {

const std::string& value(const platform::DbRow& row, const char* column) {
    static const std::string none;
    auto it = row.find(column);
    return it == row.end() ? none : it->second;
}

MerchantEntry entryOf(const platform::DbRow& r) {
    MerchantEntry e;
    e.asnumber = value(r, "asnumber");
    e.comnum = value(r, "comnum");
    e.name = app::gsubs(value(r, "nom"), "up", 26);
    e.address = app::gsubs(value(r, "adresse"), "low");
    e.cp = value(r, "cp");
    e.town = app::gsubs(value(r, "ville"), "low");
    e.latitude = value(r, "latitude");
    e.longitude = value(r, "longitude");
    e.cheq = value(r, "cheq") == "1";
    e.loyalty = value(r, "fidcol") != "--" || value(r, "fidind") != "--";
    e.member = value(r, "adh") == "1";
    const std::string& ext = value(r, "ext");
    e.photoUrl = ext.find("http") != std::string::npos ? ext : value(r, "photo");
    return e;
}

bool wholeCategory(const std::string& sscatnumber) {
    return sscatnumber.empty() || sscatnumber == "0";
}

}  // namespace

std::optional<std::vector<MerchantEntry>> queryMerchants(platform::Database& db, const MerchantFilter& filter,
                                                         const app::GeoPoint& user) {
    // Only the columns the entries read: a row of every column costs twice as much to hand over.
    std::string sql =
        "SELECT asnumber, comnum, nom, adresse, cp, ville, latitude, longitude, cheq, fidcol, fidind, adh, "
        "ext, "
        "photo FROM mycommerces WHERE ";
    std::vector<platform::SqlValue> params;
    if (filter.catnumber == kVoucherCategory) {
        sql += "(cheq = '1')";
    } else if (filter.catnumber == kLoyaltyCategory) {
        sql += "(fidcol <> '--' OR fidind <> '--')";
    } else {
        sql += "(cat1 = ?)";
        params.emplace_back(filter.catnumber);
    }
    if (!wholeCategory(filter.sscatnumber)) {
        sql += " AND cat2 = ?";
        params.emplace_back(filter.sscatnumber);
    }
    sql +=
        " ORDER BY tripalier(latitude, longitude, ?, ?) ASC, adh DESC, tridistance(latitude, longitude, ?, "
        "?) ASC";
    for (int i = 0; i < 2; ++i) {
        params.emplace_back(user.latitude);
        params.emplace_back(user.longitude);
    }
    auto rows = db.query(sql, params);
    if (!rows) return std::nullopt;
    std::vector<MerchantEntry> out;
    out.reserve(rows.value.size());
    for (const auto& r : rows.value) out.push_back(entryOf(r));
    return out;
}

MerchantList buildMerchantList(std::vector<MerchantEntry> entries, const app::GeoPoint& user,
                               const std::vector<double>& tiers) {
    std::vector<double> distances;
    distances.reserve(entries.size());
    for (MerchantEntry& e : entries) {
        e.distance = shell::distanceTo(user, e.latitude, e.longitude);
        distances.push_back(e.distance);
    }
    shell::BandWalk walk = shell::walkBands(distances, tiers);
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].band = walk.bands[i];
    return {std::move(entries), std::move(walk.headings)};
}

MerchantList loadMerchantList(const std::string& path, const MerchantFilter& filter,
                              const app::GeoPoint& user, const std::vector<double>& tiers) {
    auto db = platform::Database::open(path);
    if (!db) return {};
    if (!shell::registerDistanceFunctions(db.value, tiers, shell::kTridistance | shell::kTripalier))
        return {};
    auto entries = queryMerchants(db.value, filter, user);
    db.value.close();
    if (!entries) return {};
    return buildMerchantList(std::move(*entries), user, tiers);
}

}  // namespace screens::merchants
