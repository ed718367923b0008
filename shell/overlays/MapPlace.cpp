/*
 * Turns the loosely typed parameter into a MapPlace. Coordinates go through one strict reader and
 * texts through jsonText; what is absent stays nullopt, which hasCoordinates and addressLines then
 * decide by.
 */
#include "shell/overlays/MapPlace.h"

#include <charconv>
#include <cmath>

#include "platform/data/Json.h"

namespace shell {

namespace {

std::optional<double> coordinate(const platform::Params& commerce, const char* key) {
    const platform::Json* value = platform::jsonAt(commerce, key);
    if (!value) return std::nullopt;
    double d = 0;
    if (value->is_number()) {
        d = value->get<double>();
    } else if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        const char* first = text.data();
        const char* last = text.data() + text.size();
        while (first < last && *first == ' ') ++first;
        while (last > first && last[-1] == ' ') --last;
        // from_chars takes a minus sign but no plus, so "+48.85" is read from the 4 on.
        if (first < last && *first == '+') ++first;
        auto [end, ec] = std::from_chars(first, last, d, std::chars_format::fixed);
        // The number must use up the whole text: "48,85" stops at the comma and gives nullopt, not
        // 48.
        if (ec != std::errc() || end != last) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // from_chars also accepts "inf" and "nan", which are no place on a map.
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace

std::string MapPlace::addressLines() const {
    if (adrcomplete) return *adrcomplete;
    return adresse + "\n" + cp + " - " + ville;
}

MapPlace readMapPlace(const platform::Params& commerce) {
    MapPlace place;
    place.latitude = coordinate(commerce, "latitude");
    place.longitude = coordinate(commerce, "longitude");
    place.nom = platform::jsonText(commerce, "nom");
    place.adresse = platform::jsonText(commerce, "adresse");
    place.cp = platform::jsonText(commerce, "cp");
    place.ville = platform::jsonText(commerce, "ville");
    // Null counts as absent; any other value, even an empty text, replaces the street address in
    // addressLines.
    if (const platform::Json* a = platform::jsonAt(commerce, "adrcomplete"); a && !a->is_null()) {
        place.adrcomplete = platform::jsonText(*a);
    }
    return place;
}

}  // namespace shell
