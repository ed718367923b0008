#pragma once

// What the deal list shows, worked out from the slot's table before anything is drawn: the query
// (ordered by distance from the user, then by newest start, through the SQL functions), the theme
// walk and filter, the band walk, the sort by band and start day, and the band headings. The
// screen PAGE_BonsPlans draws the result.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/EditionRecords.h"
#include "platform/store/Database.h"
#include "shell/distance/Distance.h"

namespace screens::deals {

enum class ThemeVisibility { Undecided, Shown, Hidden };

// The theme walk of a deal's ids, in order: "0" hides; a followed id shows; any other id hides
// unless the deal is already shown. So a deal shows when one of its ids after its last "0" is
// followed, hides when it has ids but none such, and stays undecided without ids.
ThemeVisibility themeVisibility(const std::vector<std::string>& ids, const std::set<std::string>& followed);

// One deal of the list.
struct DealRow {
    std::string bpnum, asnumber, date_dbt, date_fin, latitude, longitude, read, promo;
    std::string titre, nom;  // cleaned and upper-cased, cut at 50 bytes
    std::string photoUrl;    // `ext` when it holds "http", else `photo`
    std::vector<std::string> themes;
    std::optional<std::int64_t> startDay;  // `date_dbt` at noon local time
    ThemeVisibility visibility = ThemeVisibility::Undecided;
    double distance = 0, band = 0;

    // Read when the flag, as a number with blanks around it, is 1.
    bool isRead() const;
};

// Which deals the list keeps: a category, and with it a sub-category other than "0".
struct DealFilter {
    std::optional<std::string> catnumber, sscatnumber;
};

// Who looks: the theme filter applies only to a signed-in account whose `usertri` is "1".
struct ThemeFilter {
    bool signedIn = false;
    std::string usertri = "0";
    std::set<std::string> followed;
    bool active() const { return signedIn && usertri == "1"; }
};

// The rows of the table `table` on a connection where the distance functions are registered, in the
// query's order; nullopt when the query fails (no such table, a file that is no database).
std::optional<std::vector<DealRow>> queryDeals(platform::Database& db, const std::string& table,
                                               const DealFilter& filter, const app::GeoPoint& user);

// The list: deals in the order shown and the headings before their first deal.
struct DealList {
    std::vector<DealRow> deals;
    std::vector<shell::BandHeading> headings;  // positions in `deals`
};

// The theme walk and filter, the distances and bands (over `tiers`), the sort by band ascending and
// start day descending (no fixed order within a day), and the headings (none for band 0).
DealList buildDealList(std::vector<DealRow> rows, const ThemeFilter& themes, const app::GeoPoint& user,
                       const std::vector<double>& tiers);

// The whole build from the slot's file: opens it, registers the SQL functions, queries, builds.
// An unreadable file or table gives an empty list.
DealList loadDealList(const std::string& path, const DealFilter& filter, const ThemeFilter& themes,
                      const app::GeoPoint& user, const std::vector<double>& tiers);

}  // namespace screens::deals
