/*
 * Turns cache rows into car park entries and keeps them in display order. The first order comes
 * from SQL, through distance functions registered on the connection; later ones are made in memory
 * by measuring, then sorting with the same three keys. The headings are derived last, from the
 * distances in their sorted order.
 */
#include "screens/merchants/ParkingEntries.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "shell/distance/DistanceSql.h"
#include "shell/lists/MerchantRowTexts.h"

namespace screens::merchants {

namespace {

// A coordinate stored as text, when it is a finite number in degrees.
std::optional<double> coordinate(std::string_view text, double limit) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars accepts no leading plus sign, so "+48.85" would be refused without this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "48,85" stops at the comma and is refused, as is a latitude
    // of 91. The finiteness test is needed because from_chars also reads "inf" and "nan".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::abs(value) > limit)
        return std::nullopt;
    return value;
}

std::optional<ParkingEntry> entryOf(const platform::DbRow& row) {
    const auto latitude = coordinate(shell::cacheValue(row, "latitude"), 90);
    const auto longitude = coordinate(shell::cacheValue(row, "longitude"), 180);
    // One unusable coordinate is enough to leave the row out.
    if (!latitude || !longitude) return std::nullopt;
    ParkingEntry e;
    e.asnumber = shell::cacheValue(row, "asnumber");
    e.comnum = shell::cacheValue(row, "comnum");
    e.name = shell::merchantRowName(row, kParkingNameBytes);
    e.address = shell::merchantRowAddress(row);
    e.adh = shell::cacheValue(row, "adh");
    e.latitude = *latitude;
    e.longitude = *longitude;
    return e;
}

}  // namespace

std::optional<std::vector<ParkingEntry>> queryParkings(platform::Database& db, const app::GeoPoint& user) {
    // The user's position is bound twice, once for the band and once for the exact distance that
    // settles ties within it.
    auto rows = db.query(
        "SELECT * FROM mycommerces WHERE cat1 = ? ORDER BY tripalier(latitude, longitude, ?, ?) ASC, adh "
        "DESC, "
        "tridistance(latitude, longitude, ?, ?) ASC",
        {std::string(kParkingCategory), user.latitude, user.longitude, user.latitude, user.longitude});
    if (!rows) return std::nullopt;
    std::vector<ParkingEntry> out;
    out.reserve(rows.value.size());
    for (const auto& row : rows.value) {
        if (auto e = entryOf(row)) {
            // Stored on the entry because the headings, and any later sorting, work from this
            // field and not from the SQL result.
            e->distance = shell::distance(e->latitude, e->longitude, user.latitude, user.longitude);
            out.push_back(std::move(*e));
        }
    }
    return out;
}

std::vector<ParkingEntry> loadParkings(const std::string& path, const app::GeoPoint& user,
                                       const std::vector<double>& tiers) {
    auto db = platform::Database::open(path);
    if (!db) return {};
    // SQLite knows these functions only on the connection where they are registered; the query
    // would fail if it ran first.
    if (!shell::registerDistanceFunctions(db.value, tiers, shell::kTridistance | shell::kTripalier))
        return {};
    auto entries = queryParkings(db.value, user);
    db.value.close();
    // A failed query and a cache without car parks look the same to the caller: an empty list.
    return entries ? std::move(*entries) : std::vector<ParkingEntry>{};
}

// Changes the distances only; the entries keep their old places until orderParkings() runs.
void measureParkings(std::vector<ParkingEntry>& entries, const app::GeoPoint& user) {
    for (ParkingEntry& e : entries)
        e.distance = shell::distance(e.latitude, e.longitude, user.latitude, user.longitude);
}

// Sorts small keys that point at the entries, so each band is worked out once and not at every
// comparison. Two car parks at 600 and 700 metres in the same band, with `adh` "0" and "1", come
// out with the one at 700 first.
void orderParkings(std::vector<ParkingEntry>& entries, const std::vector<double>& tiers) {
    struct Keyed {
        double band;
        ParkingEntry* entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (ParkingEntry& e : entries) keyed.push_back({shell::lowerStep(e.distance, tiers), &e});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.band != b.band) return a.band < b.band;
        // A text comparison, descending: "1" comes before "0", and an empty value last.
        if (a.entry->adh != b.entry->adh) return a.entry->adh > b.entry->adh;
        return a.entry->distance < b.entry->distance;
    });
    std::vector<ParkingEntry> sorted;
    sorted.reserve(entries.size());
    // The keys point into entries, so that vector must stay in place until the last one has been
    // moved out.
    for (const Keyed& k : keyed) sorted.push_back(std::move(*k.entry));
    entries = std::move(sorted);
}

std::vector<shell::BandHeading> parkingHeadings(const std::vector<ParkingEntry>& entries,
                                                const std::vector<double>& tiers) {
    std::vector<double> distances;
    distances.reserve(entries.size());
    // Entries must already be in display order: a heading's position is an index into this
    // sequence.
    for (const ParkingEntry& e : entries) distances.push_back(e.distance);
    return shell::walkBands(distances, tiers).headings;
}

}  // namespace screens::merchants
