#include "shell/lists/ReservedDealList.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "app/kit/TextCleaning.h"
#include "shell/distance/DistanceSql.h"

namespace shell {

bool ReservedDeal::isRead() const {
    const std::string flag = app::trim(read);
    double n = 0;
    auto [end, ec] = std::from_chars(flag.data(), flag.data() + flag.size(), n);
    return !flag.empty() && ec == std::errc() && end == flag.data() + flag.size() && n == 1;
}

namespace {

std::string take(platform::DbRow& row, const char* column) {
    auto it = row.find(column);
    return it == row.end() ? std::string() : std::move(it->second);
}

ReservedDeal dealOf(platform::DbRow& r) {
    ReservedDeal d;
    d.bpnum = take(r, "bpnum");
    d.asnumber = take(r, "asnumber");
    d.date_dbt = take(r, "date_dbt");
    d.date_fin = take(r, "date_fin");
    d.latitude = take(r, "latitude");
    d.longitude = take(r, "longitude");
    d.read = take(r, "read");
    d.titre = app::gsubs(take(r, "titre"), "up", 50);
    d.nom = app::gsubs(take(r, "nom"), "up", 50);
    std::string ext = take(r, "ext");
    d.photoUrl = ext.find("http") != std::string::npos ? std::move(ext) : take(r, "photo");
    d.startDay = tridate(d.date_dbt);
    return d;
}

}  // namespace

std::optional<std::vector<ReservedDeal>> queryReservedDeals(platform::Database& db, const app::Table& table,
                                                            const app::GeoPoint& user) {
    if (!platform::isSqlIdentifier(table.name)) return std::nullopt;
    // The columns the list shows, not the texts: the detail reads those.
    auto rows = db.query(
        "SELECT bpnum, titre, asnumber, nom, latitude, longitude, photo, ext, date_dbt, "
        "date_fin, read FROM " +
            std::string(table.name) +
            " ORDER BY tridistance(latitude, longitude, ?, ?) ASC, tridate(date_dbt) DESC",
        {user.latitude, user.longitude});
    if (!rows) return std::nullopt;
    std::vector<ReservedDeal> out;
    out.reserve(rows.value.size());
    for (auto& r : rows.value) out.push_back(dealOf(r));
    return out;
}

ReservedDealRows buildReservedDealList(std::vector<ReservedDeal> deals, const app::GeoPoint& user,
                                       const std::vector<double>& tiers) {
    std::vector<double> distances;
    distances.reserve(deals.size());
    for (ReservedDeal& d : deals) {
        d.distance = distanceTo(user, d.latitude, d.longitude);
        distances.push_back(d.distance);
    }
    BandWalk walk = walkBands(distances, tiers);
    for (std::size_t i = 0; i < deals.size(); ++i) deals[i].band = walk.bands[i];
    // Only deals of one band change places: the headings' positions stay right.
    static constexpr std::int64_t kNoDay = std::numeric_limits<std::int64_t>::min();
    std::stable_sort(deals.begin(), deals.end(), [](const ReservedDeal& a, const ReservedDeal& b) {
        if (a.band != b.band) return a.band < b.band;
        return a.startDay.value_or(kNoDay) > b.startDay.value_or(kNoDay);
    });
    return {std::move(deals), std::move(walk.headings)};
}

ReservedDealRows loadReservedDealList(const std::string& path, const app::Table& table,
                                      const app::GeoPoint& user, const std::vector<double>& tiers) {
    auto db = platform::Database::open(path);
    if (!db) return {};
    if (!registerDistanceFunctions(db.value, tiers)) return {};
    auto deals = queryReservedDeals(db.value, table, user);
    db.value.close();
    if (!deals) return {};
    return buildReservedDealList(std::move(*deals), user, tiers);
}

bool markReservedDealsRead(const std::string& path, const app::Table& table,
                           const std::vector<ReservedDeal>& deals) {
    if (!platform::isSqlIdentifier(table.name)) return false;
    auto db = platform::Database::open(path);
    if (!db) return false;
    const std::string sql = "UPDATE " + std::string(table.name) + " SET read = '1' WHERE bpnum = ?";
    const auto status = db.value.transaction([&](platform::Database& d) {
        for (const ReservedDeal& deal : deals)
            if (!d.run(sql, {deal.bpnum})) return false;
        return true;
    });
    db.value.close();
    return static_cast<bool>(status);
}

}  // namespace shell
