/*
 * Computes great-circle distances and sorts them into the bands of an ascending tier list.
 * Coordinates held as text go through readCoordinate first; the metres that distance returns then
 * go to one of the step functions or, for a whole list, to walkBands, and bandText words the
 * result. Nothing here keeps state between calls, and an empty tier list gives 0 or no value.
 */
#include "shell/distance/Distance.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "app/kit/TextCleaning.h"
#include "shell/kit/Headings.h"

namespace shell {

double distance(double latitudeA, double longitudeA, double latitudeB, double longitudeB) {
    constexpr double k = std::numbers::pi / 180;
    const double s1 = std::sin(k * (latitudeA - latitudeB) / 2);
    const double s2 = std::sin(k * (longitudeA - longitudeB) / 2);
    const double h = s1 * s1 + std::cos(k * latitudeA) * std::cos(k * latitudeB) * s2 * s2;
    // Rounding can push the root slightly above 1, where asin would return NaN.
    const double c = 2 * std::asin(std::min(1.0, std::sqrt(h)));
    return std::abs(kEarthRadius * c);
}

double readCoordinate(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end test is what rejects
    // "48.8abc"; it also accepts "inf" and "nan", which the last test turns into 0.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
    return value;
}

double distanceTo(const app::GeoPoint& user, std::string_view latitude, std::string_view longitude) {
    return distance(readCoordinate(latitude), readCoordinate(longitude), user.latitude, user.longitude);
}

double lowerStep(double d, const std::vector<double>& tiers) {
    double result = tiers.empty() ? 0 : tiers.front();
    for (double t : tiers) {
        // The last tier that passes wins: with tiers 0, 10, 100 a distance of 50 gives 10. Below
        // the first tier the result stays that first tier.
        if (t <= d) result = t;
    }
    return result;
}

double ceilingStep(double d, const std::vector<double>& tiers) {
    for (double t : tiers) {
        if (t >= d) return t;
    }
    return tiers.empty() ? 0 : tiers.back();
}

std::optional<double> nextStep(double d, const std::vector<double>& tiers) {
    std::optional<double> result;
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        if (tiers[i] <= d) {
            // With tiers 0, 10, 100 a distance of 5 sets 10 at the first tier and keeps it; 100
            // also passes at the last tier, which resets the result to none.
            result = i + 1 < tiers.size() ? std::optional<double>(tiers[i + 1]) : std::nullopt;
        }
    }
    return result;
}

std::string bandText(std::optional<double> band) {
    return normalizedist(band);
}

std::string distanceBarText(double metres, const std::vector<double>& tiers) {
    return app::gsubs(bandText(nextStep(metres, tiers)), "up");
}

BandWalk walkBands(const std::vector<double>& distances, const std::vector<double>& tiers) {
    BandWalk walk;
    walk.bands.reserve(distances.size());
    if (tiers.empty()) {
        walk.bands.assign(distances.size(), 0);
        return walk;
    }
    // Never moves back: tiers 0, 10, 100 and distances 0, 5, 50, 8 give bands 0, 10, 100, 100,
    // with headings before rows 1 and 2 only.
    std::size_t pointer = 0;
    double lastHeading = 0;
    for (std::size_t i = 0; i < distances.size(); ++i) {
        // The last tier lies beyond any distance on the sphere; the pointer stops there all the same.
        while (distances[i] > tiers[pointer] && pointer + 1 < tiers.size()) ++pointer;
        const double band = tiers[pointer];
        walk.bands.push_back(band);
        if (band != lastHeading) {
            walk.headings.push_back(BandHeading{i, band, bandText(band)});
            lastHeading = band;
        }
    }
    return walk;
}

}  // namespace shell
