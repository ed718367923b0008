/*
 * Reads the merchants of one category from the SQLite cache, already ordered for display, and
 * attaches to each its distance and distance band. loadMerchantList runs the steps in a fixed
 * order: open, register the distance functions, query, close, then build. queryMerchants reports
 * failure as nullopt, which loadMerchantList turns into an empty list, so its caller cannot tell a
 * failed read from a category without merchants. The order comes from the SQL alone; the build
 * step walks the rows as they arrive and must not reorder them.
 */
#include "screens/merchants/MerchantListBuild.h"

#include "app/kit/TextCleaning.h"
#include "shell/distance/DistanceSql.h"

namespace screens::merchants {

namespace {

// The positions of the columns the entries read, in the query's result.
struct Columns {
    // Looked up by name once per query rather than once per row. A column added here must also be
    // in the SELECT list of queryMerchants.
    int asnumber, comnum, nom, adresse, cp, ville, latitude, longitude, cheq, fidcol, fidind, adh, ext, photo;

    explicit Columns(const platform::Statement& q)
        : asnumber(q.columnIndex("asnumber")),
          comnum(q.columnIndex("comnum")),
          nom(q.columnIndex("nom")),
          adresse(q.columnIndex("adresse")),
          cp(q.columnIndex("cp")),
          ville(q.columnIndex("ville")),
          latitude(q.columnIndex("latitude")),
          longitude(q.columnIndex("longitude")),
          cheq(q.columnIndex("cheq")),
          fidcol(q.columnIndex("fidcol")),
          fidind(q.columnIndex("fidind")),
          adh(q.columnIndex("adh")),
          ext(q.columnIndex("ext")),
          photo(q.columnIndex("photo")) {}
};

MerchantEntry entryOf(const platform::ResultRow& r, const Columns& c) {
    MerchantEntry e;
    e.asnumber = r.text(c.asnumber);
    e.comnum = r.text(c.comnum);
    e.name = app::gsubs(r.text(c.nom), "up", 26);
    e.address = app::gsubs(r.text(c.adresse), "low");
    e.cp = r.text(c.cp);
    e.town = app::gsubs(r.text(c.ville), "low");
    e.latitude = r.text(c.latitude);
    e.longitude = r.text(c.longitude);
    e.cheq = r.text(c.cheq) == "1";
    // Same test as the SQL of kLoyaltyCategory, so the rows that filter keeps are those flagged
    // here; change both together.
    e.loyalty = r.text(c.fidcol) != "--" || r.text(c.fidind) != "--";
    e.member = r.text(c.adh) == "1";
    std::string ext = r.text(c.ext);
    // "http" may stand anywhere in `ext`, not only at its start.
    e.photoUrl = ext.find("http") != std::string::npos ? std::move(ext) : r.text(c.photo);
    return e;
}

// An empty sub-category and "0" both mean that `cat2` is not filtered.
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
    // The two special categories add no placeholder; only an ordinary one binds its number, so
    // params must grow in step with the text of the query.
    if (filter.catnumber == kVoucherCategory) {
        sql += "(cheq = '1')";
    } else if (filter.catnumber == kLoyaltyCategory) {
        sql += "(fidcol <> '--' OR fidind <> '--')";
    } else {
        sql += "(cat1 = ?)";
        params.emplace_back(filter.catnumber);
    }
    // Applies to the voucher and loyalty categories as well, narrowing them by `cat2`.
    if (!wholeCategory(filter.sscatnumber)) {
        sql += " AND cat2 = ?";
        params.emplace_back(filter.sscatnumber);
    }
    // The band outranks membership, and membership outranks the exact distance. With tiers 1 and
    // 5, a member at 4 comes before a non-member at 2, but after a non-member at 0.5.
    sql +=
        " ORDER BY tripalier(latitude, longitude, ?, ?) ASC, adh DESC, tridistance(latitude, longitude, ?, "
        "?) ASC";
    // The position is bound twice, once for tripalier and once for tridistance, after the filter's
    // values. Category "12" with sub-category "3" binds "12", "3", latitude, longitude, latitude,
    // longitude.
    for (int i = 0; i < 2; ++i) {
        params.emplace_back(user.latitude);
        params.emplace_back(user.longitude);
    }
    auto query = db.prepare(sql);
    if (!query) return std::nullopt;
    const Columns columns(query.value);
    std::vector<MerchantEntry> out;
    auto status = query.value.eachRow(
        params, [&](const platform::ResultRow& r) { out.push_back(entryOf(r, columns)); });
    // A failure part way through drops the rows already collected, so a partial list is never
    // returned.
    if (!status) return std::nullopt;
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
    // distances and walk.bands are matched to entries by index, so entries must keep its order
    // from the loop above to the one below.
    shell::BandWalk walk = shell::walkBands(distances, tiers);
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].band = walk.bands[i];
    return {std::move(entries), std::move(walk.headings)};
}

MerchantList loadMerchantList(const std::string& path, const MerchantFilter& filter,
                              const app::GeoPoint& user, const std::vector<double>& tiers) {
    auto db = platform::Database::open(path);
    if (!db) return {};
    // Must precede the query: SQLite refuses to prepare a statement that names a function the
    // connection does not know.
    if (!shell::registerDistanceFunctions(db.value, tiers, shell::kTridistance | shell::kTripalier))
        return {};
    auto entries = queryMerchants(db.value, filter, user);
    // The entries hold their own strings, so the connection can go before they are used, and it is
    // closed whether or not the query succeeded.
    db.value.close();
    if (!entries) return {};
    return buildMerchantList(std::move(*entries), user, tiers);
}

}  // namespace screens::merchants
