#pragma once

// What the car parks list shows, worked out before anything is drawn: the car parks of the merchant
// cache (category 915), their order by distance band from the user, members first within a band,
// then nearest first, and the band headings. Pure but for the query: the screen reads the rows,
// then draws these.
//
// Car parks whose coordinates are not numbers are left out: they have no place in the order, nor
// on the map.

#include <optional>
#include <string>
#include <vector>

#include "app/EditionConfig.h"
#include "platform/store/Database.h"
#include "shell/distance/Distance.h"

namespace screens::merchants {

// The merchant category of the car parks, whatever the app options say.
inline constexpr const char* kParkingCategory = "915";
inline constexpr const char* kParkingSubCategory = "0";
// The display name cut at this many bytes.
inline constexpr int kParkingNameBytes = 26;

struct ParkingEntry {
    std::string asnumber;  // the merchant, passed on a tap
    std::string comnum;    // the server's number, asked for the free places
    std::string name;      // `nom` upper-cased, cut at 26 bytes with "..."
    std::string address;   // `adresse` without line feeds, a line feed, `cp` " - " the town in capitals
    std::string adh;       // "1" for a member of the association
    double latitude = 0, longitude = 0;
    double distance = 0;  // metres from the user, as last ordered
};

// The car parks of `mycommerces` on a connection where the distance functions are registered: the
// rows whose `cat1` is "915", by band (`tripalier`), `adh` descending, then distance; nullopt when
// the query fails (no table yet).
std::optional<std::vector<ParkingEntry>> queryParkings(platform::Database& db, const app::GeoPoint& user);
// The same from the cache file: opens it, registers the functions, queries; no table, no file or a
// broken file give no car park.
std::vector<ParkingEntry> loadParkings(const std::string& path, const app::GeoPoint& user,
                                       const std::vector<double>& tiers);

// The distances measured again from the user's position.
void measureParkings(std::vector<ParkingEntry>& entries, const app::GeoPoint& user);
// The order of the query, in memory, on the entries' distances: by the band below the distance
// (over `tiers`), `adh` descending, then distance; equal ones keep their places. A refresh measures
// the car parks it has again, then orders them with it.
void orderParkings(std::vector<ParkingEntry>& entries, const std::vector<double>& tiers);

// The headings of the ordered car parks: the band walk (none for distance 0, a pointer that never
// moves back, so a farther member stays under the current heading).
std::vector<shell::BandHeading> parkingHeadings(const std::vector<ParkingEntry>& entries,
                                                const std::vector<double>& tiers);

}  // namespace screens::merchants
