#pragma once

// Distances from the user and the distance bands that lists and detail screens show. One formula
// for every caller, in memory and in SQL (see DistanceSql.h), so that a list ordered by the
// database and banded in memory never disagrees with itself.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/EditionConfig.h"

namespace shell {

// The radius of the sphere the distances are measured on, in metres.
inline constexpr double kEarthRadius = 6367000;

// The great-circle distance in metres between two points in decimal degrees (haversine formula,
// clamped so that antipodal points stay defined). Symmetric and never negative.
double distance(double latitudeA, double longitudeA, double latitudeB, double longitudeB);
inline double distance(const app::GeoPoint& a, const app::GeoPoint& b) {
    return distance(a.latitude, a.longitude, b.latitude, b.longitude);
}

// A coordinate as the caches store it (decimal text). Text that is not a finite number reads as 0,
// so a place with a broken coordinate lands far away instead of breaking its list.
double readCoordinate(std::string_view text);
// The distance from the user to a place whose coordinates are cached as text.
double distanceTo(const app::GeoPoint& user, std::string_view latitude, std::string_view longitude);

// The three band forms of a distance over the ascending tier list (`palierDistance`):
// the largest tier not above d (the tier 0 guarantees one for any d >= 0);
double lowerStep(double d, const std::vector<double>& tiers);
// the smallest tier not below d (the last tier when d is beyond every tier);
double ceilingStep(double d, const std::vector<double>& tiers);
// the tier that follows the largest tier not above d: exactly 100 m gives 200; none when d reaches
// the last tier.
std::optional<double> nextStep(double d, const std::vector<double>& tiers);

// The heading text of a band ("A moins de 250 mètres", "A moins de 3 km", "A plus de 100 km");
// none reads as beyond 100 km.
std::string bandText(std::optional<double> band);

// The distance bar of a detail page: the heading of the place's band in the next-step form,
// upper-cased (gsubs "up"): 150 m and 100 m both give "A MOINS DE 200 MÈTRES", 0 m "A MOINS DE 10
// MÈTRES".
std::string distanceBarText(double metres, const std::vector<double>& tiers);

// One heading of a banded list: it stands before the row at `position` (0-based, in the rows as
// given) and names `band`.
struct BandHeading {
    std::size_t position = 0;
    double band = 0;
    std::string text;
};

// The band walk of a list whose rows come in the order they are grouped (normally ascending
// distance): a tier pointer that only moves forward gives each row its band, and a heading is noted
// where the band changes. Rows at distance 0 stand before the first heading: band 0 has none.
struct BandWalk {
    std::vector<double> bands;          // the band of each row, in row order
    std::vector<BandHeading> headings;  // in row order
};
BandWalk walkBands(const std::vector<double>& distances, const std::vector<double>& tiers);

// The rows with the headings inserted before their rows, as one list of entries.
template <class Entry, class Row, class MakeHeading, class MakeRow>
std::vector<Entry> withHeadings(const std::vector<Row>& rows, const std::vector<BandHeading>& headings,
                                MakeHeading makeHeading, MakeRow makeRow) {
    std::vector<Entry> out;
    out.reserve(rows.size() + headings.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        while (next < headings.size() && headings[next].position == i)
            out.push_back(makeHeading(headings[next++]));
        out.push_back(makeRow(rows[i]));
    }
    return out;
}

}  // namespace shell
