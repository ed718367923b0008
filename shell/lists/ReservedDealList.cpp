/*
 * Reads the deals of a table, arranges them for display and writes their read flags back. Loading
 * registers the distance functions before running the query that uses them, closes the connection
 * and then works on the copies in memory. The build gives each deal its distance and band, takes
 * the headings from the band walk and sorts by start day within a band. Marking opens a connection
 * of its own and does not change the deals it is given.
 */
#include "shell/lists/ReservedDealList.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "app/kit/TextCleaning.h"
#include "shell/distance/DistanceSql.h"

namespace shell {

// The whole trimmed text has to parse as a number equal to 1, so "1" and "1.0" count as read,
// while "", "0" and "1x" do not.
bool ReservedDeal::isRead() const {
    const std::string flag = app::trim(read);
    double n = 0;
    auto [end, ec] = std::from_chars(flag.data(), flag.data() + flag.size(), n);
    return !flag.empty() && ec == std::errc() && end == flag.data() + flag.size() && n == 1;
}

namespace {

// The positions of the columns the list reads, in the query's result.
struct Columns {
    int bpnum, titre, asnumber, nom, latitude, longitude, photo, ext, date_dbt, date_fin, read;

    // The names are looked up once for each query, and every row is then read by position.
    explicit Columns(const platform::Statement& q)
        : bpnum(q.columnIndex("bpnum")),
          titre(q.columnIndex("titre")),
          asnumber(q.columnIndex("asnumber")),
          nom(q.columnIndex("nom")),
          latitude(q.columnIndex("latitude")),
          longitude(q.columnIndex("longitude")),
          photo(q.columnIndex("photo")),
          ext(q.columnIndex("ext")),
          date_dbt(q.columnIndex("date_dbt")),
          date_fin(q.columnIndex("date_fin")),
          read(q.columnIndex("read")) {}
};

ReservedDeal dealOf(const platform::ResultRow& r, const Columns& c) {
    ReservedDeal d;
    d.bpnum = r.text(c.bpnum);
    d.asnumber = r.text(c.asnumber);
    d.date_dbt = r.text(c.date_dbt);
    d.date_fin = r.text(c.date_fin);
    d.latitude = r.text(c.latitude);
    d.longitude = r.text(c.longitude);
    d.read = r.text(c.read);
    d.titre = app::gsubs(r.text(c.titre), "up", 50);
    d.nom = app::gsubs(r.text(c.nom), "up", 50);
    std::string ext = r.text(c.ext);
    d.photoUrl = ext.find("http") != std::string::npos ? std::move(ext) : r.text(c.photo);
    d.startDay = tridate(d.date_dbt);
    return d;
}

}  // namespace

std::optional<std::vector<ReservedDeal>> queryReservedDeals(platform::Database& db, const app::Table& table,
                                                            const app::GeoPoint& user) {
    // A table name cannot be bound as a parameter and is joined into the SQL text, so it must be a
    // plain identifier. The user's position is bound.
    if (!platform::isSqlIdentifier(table.name)) return std::nullopt;
    // The columns the list shows, not the texts: the detail reads those.
    auto query = db.prepare(
        "SELECT bpnum, titre, asnumber, nom, latitude, longitude, photo, ext, date_dbt, "
        "date_fin, read FROM " +
        std::string(table.name) +
        " ORDER BY tridistance(latitude, longitude, ?, ?) ASC, tridate(date_dbt) DESC");
    if (!query) return std::nullopt;
    const Columns columns(query.value);
    std::vector<ReservedDeal> out;
    // The values fill the two question marks in order, latitude first, as `tridistance` is called.
    const auto status =
        query.value.eachRow(std::vector<platform::SqlValue>{user.latitude, user.longitude},
                            [&](const platform::ResultRow& r) { out.push_back(dealOf(r, columns)); });
    // A failure part way drops the rows already read: the caller gets the whole table or nothing.
    if (!status) return std::nullopt;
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
    // Distances, bands and deals match by index, so the bands are copied back before any deal is
    // moved.
    BandWalk walk = walkBands(distances, tiers);
    for (std::size_t i = 0; i < deals.size(); ++i) deals[i].band = walk.bands[i];
    // Only deals of one band change places: the headings' positions stay right. The keys are sorted
    // with the deals' positions, and each deal then moved once to its place.
    static constexpr std::int64_t kNoDay = std::numeric_limits<std::int64_t>::min();
    struct Key {
        double band;
        std::int64_t day;
        std::size_t at;
    };
    std::vector<Key> keys;
    keys.reserve(deals.size());
    for (std::size_t i = 0; i < deals.size(); ++i)
        keys.push_back({deals[i].band, deals[i].startDay.value_or(kNoDay), i});
    // In one band, days 100, none and 300 come out as 300, 100, none, because a missing day holds
    // the smallest value. Equal days keep the query's order, which is why the sort is stable. The
    // deals must arrive by rising distance, as the query gives them; otherwise this sort would
    // move deals across bands and the heading positions would no longer fit.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.band != b.band) return a.band < b.band;
        return a.day > b.day;
    });
    std::vector<ReservedDeal> sorted;
    sorted.reserve(deals.size());
    // Each position occurs once in the keys, so no deal is moved from twice.
    for (const Key& k : keys) sorted.push_back(std::move(deals[k.at]));
    return {std::move(sorted), std::move(walk.headings)};
}

ReservedDealRows loadReservedDealList(const std::string& path, const app::Table& table,
                                      const app::GeoPoint& user, const std::vector<double>& tiers) {
    auto db = platform::Database::open(path);
    if (!db) return {};
    if (!registerDistanceFunctions(db.value, tiers)) return {};
    auto deals = queryReservedDeals(db.value, table, user);
    // Closed before the result is tested, so a failed query releases the file too.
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
    // The first update that fails ends the loop with false, and the deals after it are not tried.
    // An empty list runs no update and counts as success here.
    const auto status = db.value.transaction([&](platform::Database& d) {
        for (const ReservedDeal& deal : deals)
            if (!d.run(sql, {deal.bpnum})) return false;
        return true;
    });
    db.value.close();
    return static_cast<bool>(status);
}

}  // namespace shell
