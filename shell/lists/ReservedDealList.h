#pragma once

// What a pass's reserved deals tab lists, worked out from its table before anything is drawn: the
// query (by distance from the user through `tridistance`, then newest start through `tridate`),
// the band walk over `palierDistance`, the sort by band ascending and start day descending, and
// the band headings (none for a deal at distance 0).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/EditionConfig.h"
#include "app/store/Table.h"
#include "platform/store/Database.h"
#include "shell/distance/Distance.h"

namespace shell {

struct ReservedDeal {
    std::string bpnum, asnumber, date_dbt, date_fin, latitude, longitude, read;
    std::string titre, nom;                // cleaned and upper-cased, cut at 50 bytes
    std::string photoUrl;                  // `ext` when it holds "http", else `photo`
    std::optional<std::int64_t> startDay;  // `date_dbt` at noon local time
    double distance = 0, band = 0;

    // Read when the flag reads as the number 1.
    bool isRead() const;
};

struct ReservedDealRows {
    std::vector<ReservedDeal> deals;
    std::vector<BandHeading> headings;  // positions in `deals`
};

// The rows of the table in the query's order, on a connection where the distance functions are
// registered; nullopt when the query fails.
std::optional<std::vector<ReservedDeal>> queryReservedDeals(platform::Database& db, const app::Table& table,
                                                            const app::GeoPoint& user);
// Distances, bands, the sort within bands, the headings.
ReservedDealRows buildReservedDealList(std::vector<ReservedDeal> deals, const app::GeoPoint& user,
                                       const std::vector<double>& tiers);
// The whole build from the file (absolute path); an unreadable file or table gives no deal.
ReservedDealRows loadReservedDealList(const std::string& path, const app::Table& table,
                                      const app::GeoPoint& user, const std::vector<double>& tiers);

// Marks the deals read in the table, by `bpnum`, in one transaction; false when that failed.
bool markReservedDealsRead(const std::string& path, const app::Table& table,
                           const std::vector<ReservedDeal>& deals);

}  // namespace shell
