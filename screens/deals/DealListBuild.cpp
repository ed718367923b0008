/*
 * Reads a slot's deal table and turns it into the ordered list with its distance headings.
 * loadDealList opens the file, registers the SQL functions that the query sorts with, copies the
 * rows out and closes the file; buildDealList then works on the copies alone. Hidden deals are
 * removed before the bands are worked out, because the headings hold positions in the final list.
 */
#include "screens/deals/DealListBuild.h"

#include <algorithm>
#include <limits>

#include "app/kit/TextCleaning.h"
#include "app/store/RowText.h"
#include "app/sync/UnreadCount.h"
#include "shell/distance/DistanceSql.h"
#include "shell/kit/Sets.h"
#include "shell/kit/TextFixes.h"

namespace screens::deals {

ThemeVisibility themeVisibility(const std::vector<std::string>& ids, const std::set<std::string>& followed) {
    ThemeVisibility v = ThemeVisibility::Undecided;
    // The order of the ids decides. With 7 followed, "7", "0", "9" goes shown, hidden, hidden,
    // while "0", "7" ends shown.
    for (const std::string& id : ids) {
        if (id == "0") {
            v = ThemeVisibility::Hidden;
        } else if (shell::setContains(followed, id)) {
            v = ThemeVisibility::Shown;
        } else if (v != ThemeVisibility::Shown) {
            v = ThemeVisibility::Hidden;
        }
    }
    return v;
}

bool DealRow::isRead() const {
    return app::readsAsRead(read);
}

namespace {

DealRow dealRowOf(const platform::DbRow& r) {
    DealRow d;
    d.bpnum = app::columnText(r, "bpnum");
    d.asnumber = app::columnText(r, "asnumber");
    d.date_dbt = app::columnText(r, "date_dbt");
    d.date_fin = app::columnText(r, "date_fin");
    d.latitude = app::columnText(r, "latitude");
    d.longitude = app::columnText(r, "longitude");
    d.read = app::columnText(r, "read");
    d.promo = app::columnText(r, "promo");
    d.titre = app::gsubs(app::columnText(r, "titre"), "up", 50);
    d.nom = app::gsubs(app::columnText(r, "nom"), "up", 50);
    const std::string ext = app::columnText(r, "ext");
    d.photoUrl = ext.find("http") != std::string::npos ? ext : app::columnText(r, "photo");
    // Empty pieces are dropped, so "/3//5/" gives 3 and 5. A deal left without ids stays
    // undecided, which the theme filter keeps.
    for (std::string& id : shell::split(app::columnText(r, "theme"), "/"))
        if (!id.empty()) d.themes.push_back(std::move(id));
    d.startDay = shell::tridate(d.date_dbt);
    return d;
}

}  // namespace

std::optional<std::vector<DealRow>> queryDeals(platform::Database& db, const std::string& table,
                                               const DealFilter& filter, const app::GeoPoint& user) {
    // The table is one of the app's own names, never a setting's text.
    if (!platform::isSqlIdentifier(table)) return std::nullopt;
    std::string sql = "SELECT * FROM " + table;
    std::vector<platform::SqlValue> params;
    // A sub-category without a category is ignored. The values are bound in the order of the
    // question marks: category, sub-category, latitude, longitude.
    if (filter.catnumber) {
        sql += " WHERE cat = ?";
        params.emplace_back(*filter.catnumber);
        if (filter.sscatnumber && *filter.sscatnumber != "0" && !filter.sscatnumber->empty()) {
            sql += " AND sscat = ?";
            params.emplace_back(*filter.sscatnumber);
        }
    }
    sql += " ORDER BY tridistance(latitude, longitude, ?, ?) ASC, tridate(date_dbt) DESC";
    params.emplace_back(user.latitude);
    params.emplace_back(user.longitude);
    auto rows = db.query(sql, params);
    if (!rows) return std::nullopt;
    std::vector<DealRow> out;
    out.reserve(rows.value.size());
    for (const auto& r : rows.value) out.push_back(dealRowOf(r));
    return out;
}

DealList buildDealList(std::vector<DealRow> rows, const ThemeFilter& themes, const app::GeoPoint& user,
                       const std::vector<double>& tiers) {
    for (DealRow& d : rows) d.visibility = themeVisibility(d.themes, themes.followed);
    // Only hidden deals go; undecided ones stay. Without an active filter the visibility is still
    // set, but nothing is removed.
    if (themes.active())
        std::erase_if(rows, [](const DealRow& d) { return d.visibility == ThemeVisibility::Hidden; });

    std::vector<double> distances;
    distances.reserve(rows.size());
    for (DealRow& d : rows) {
        d.distance = shell::distanceTo(user, d.latitude, d.longitude);
        distances.push_back(d.distance);
    }
    shell::BandWalk walk = shell::walkBands(distances, tiers);
    // The bands match the rows by position, so no row may be removed or moved between collecting
    // the distances and this loop.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].band = walk.bands[i];

    // Within a band the newest start comes first; the headings' positions stay right, since only
    // rows of one band change places.
    static constexpr std::int64_t kNoDay = std::numeric_limits<std::int64_t>::min();
    std::sort(rows.begin(), rows.end(), [](const DealRow& a, const DealRow& b) {
        if (a.band != b.band) return a.band < b.band;
        // A deal without a readable start day takes the lowest possible value and so comes last in
        // its band.
        return a.startDay.value_or(kNoDay) > b.startDay.value_or(kNoDay);
    });
    return {std::move(rows), std::move(walk.headings)};
}

DealList loadDealList(const std::string& path, const DealFilter& filter, const ThemeFilter& themes,
                      const app::GeoPoint& user, const std::vector<double>& tiers) {
    auto db = platform::Database::open(path);
    if (!db) return {};
    // Has to come before the query, whose ORDER BY calls these functions; they belong to this
    // connection only.
    if (!shell::registerDistanceFunctions(db.value, tiers)) return {};
    auto rows = queryDeals(db.value, "mybonsplans", filter, user);
    db.value.close();
    if (!rows) return {};
    return buildDealList(std::move(*rows), themes, user, tiers);
}

}  // namespace screens::deals
