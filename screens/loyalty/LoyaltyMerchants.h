#pragma once

// What the merchants tab ("Magasins") of the loyalty card shows, worked out from the merchant cache
// before anything is drawn. The tab refills the cache with the loyalty merchants (json.php, category
// 998, sub-category 0) and renders from it: the rows holding a loyalty offer (`fidcol` or `fidind`
// other than "--"), ordered in the database by distance band from the user (`tripalier`), then
// members of the traders' association first (`adh` descending), then distance (`tridistance`); a
// heading before the first merchant of each band names the band's upper value, and merchants at the
// user's very position stand before the first heading.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/EditionConfig.h"
#include "platform/store/Database.h"

namespace screens::loyalty {

inline constexpr int kMerchantNameBytes = 20;

struct LoyaltyMerchant {
    std::string asnumber;
    std::string nom;       // cleaned, in capitals, cut at 20 bytes
    std::string address;   // `adresse` without its line breaks, a line break, `cp` " - " the town in capitals
    std::string photourl;  // `ext` when it holds "http", else `photo`
    bool cheq = false;     // takes the association's gift cheques
    bool hasfid = false;   // a loyalty offer (collective or of its own)
    double distance = 0;   // metres from the user
};

// The merchants of `mycommerces` with a loyalty offer, in the list's order, on a connection where
// the distance functions are registered; none when the query fails (no table yet).
std::optional<std::vector<LoyaltyMerchant>> queryLoyaltyMerchants(platform::Database& db,
                                                                  const app::GeoPoint& user);

// One row of the list: a band heading, or the merchant at `merchant`.
struct MerchantListRow {
    bool heading = false;
    std::string text;
    std::size_t merchant = 0;
};

struct LoyaltyMerchantList {
    std::vector<LoyaltyMerchant> merchants;
    std::vector<MerchantListRow> rows;
};

// The list from merchants already in order: the entries and the headings over `tiers`.
LoyaltyMerchantList buildLoyaltyMerchantList(std::vector<LoyaltyMerchant> merchants,
                                             const std::vector<double>& tiers);

// The whole read from the cache file: opens it, registers the SQL functions, queries and builds.
// A missing or unreadable cache gives an empty list.
LoyaltyMerchantList loadLoyaltyMerchants(const std::string& path, const app::GeoPoint& user,
                                         const std::vector<double>& tiers);

}  // namespace screens::loyalty
