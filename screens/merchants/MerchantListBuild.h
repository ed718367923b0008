#pragma once

// What the merchant list shows, worked out from the merchant cache before anything is drawn: the
// query (the filter of the category, then the order by distance band from the user, members first
// within a band, then nearest first, all inside SQLite through the distance functions), the
// entries, and the band walk over them in query order (no sort afterwards) with its headings. The
// screen PAGE_Commerces_List draws the result.
//
// A merchant whose coordinates are not numbers reads as standing at 0, 0 (see
// shell::readCoordinate) in the query and in the walk alike: far from any town, under the last
// heading.

#include <optional>
#include <string>
#include <vector>

#include "app/EditionRecords.h"
#include "platform/store/Database.h"
#include "shell/distance/Distance.h"

namespace screens::merchants {

// Which merchants the list keeps: "999" those taking the gift vouchers (`cheq` '1'), "998" those
// with a loyalty offer (`fidcol` or `fidind` other than '--'), any other number the merchants whose
// `cat1` it is; and with a sub-category other than "0" (or none) only those whose `cat2` it is.
struct MerchantFilter {
    std::string catnumber;
    std::string sscatnumber = "0";
};
inline constexpr const char* kVoucherCategory = "999";
inline constexpr const char* kLoyaltyCategory = "998";

// One merchant of the list.
struct MerchantEntry {
    std::string asnumber, comnum;
    std::string name;     // `nom` in display form, upper-cased, cut at 26 bytes
    std::string address;  // `adresse` in display form, its case kept
    std::string cp;
    std::string town;  // `ville` in display form, its case kept
    std::string latitude, longitude;
    bool cheq = false;     // takes the gift vouchers
    bool loyalty = false;  // `fidcol` or `fidind` other than "--"
    bool member = false;   // `adh` "1"
    std::string photoUrl;  // `ext` when it holds "http", else `photo`
    double distance = 0, band = 0;
};

// The merchants of the cache in the query's order, on a connection where the distance functions
// are registered; nullopt when the query fails (no table yet, a file that is no database).
std::optional<std::vector<MerchantEntry>> queryMerchants(platform::Database& db, const MerchantFilter& filter,
                                                         const app::GeoPoint& user);

// The list: merchants in the order shown, and the headings before their first merchant.
struct MerchantList {
    std::vector<MerchantEntry> merchants;
    std::vector<shell::BandHeading> headings;  // positions in `merchants`
};

// The distances and the band walk over the tiers, in the order given.
MerchantList buildMerchantList(std::vector<MerchantEntry> entries, const app::GeoPoint& user,
                               const std::vector<double>& tiers);

// The whole build from the cache file: opens it, registers the functions, queries, builds, closes.
// A file or table that cannot be read gives an empty list.
MerchantList loadMerchantList(const std::string& path, const MerchantFilter& filter,
                              const app::GeoPoint& user, const std::vector<double>& tiers);

}  // namespace screens::merchants
