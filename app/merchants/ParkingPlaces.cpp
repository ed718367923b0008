/*
 * Builds the request for a car park's free places and sorts the reply into one of four answers.
 * The reply is parsed, its first object picked out, and its Display value checked for a whole
 * count. The result starts as Unreadable, so each early return before a key is found reports just
 * that. Counts are limited to nine digits, whichever way they were sent.
 */
#include "app/merchants/ParkingPlaces.h"

#include <charconv>
#include <cmath>

#include "app/kit/TextCleaning.h"
#include "platform/data/Json.h"

namespace app {

namespace {

// The digits of a whole, non-negative count written as text ("0042" gives "42"); empty otherwise.
std::string countText(std::string_view text) {
    // Nine digits stay below 4294967295, so the value fits a 32-bit unsigned and from_chars below
    // cannot overflow.
    if (text.empty() || text.size() > 9) return {};
    for (char c : text)
        if (c < '0' || c > '9') return {};
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return std::to_string(value);
}

std::string countOf(const platform::Json& display) {
    if (display.is_number_integer()) {
        const auto n = display.get<long long>();
        return n >= 0 && n < 1000000000 ? std::to_string(n) : std::string();
    }
    if (display.is_number_float()) {
        const double d = display.get<double>();
        // Finiteness and range are tested before the cast, which is undefined for a double that
        // long long cannot hold. 12.0 gives "12", 12.5 gives an empty text.
        return std::isfinite(d) && d >= 0 && d < 1e9 && std::floor(d) == d
                   ? std::to_string(static_cast<long long>(d))
                   : std::string();
    }
    if (display.is_string()) return countText(trim(display.get<std::string>()));
    return {};
}

}  // namespace

ContentRequest parkingPlacesRequest(const std::string& comnum) {
    return {.script = kParkingScript, .common = CommonFields::CityVersion, .tail = {{"id", comnum}}};
}

ParkingPlaces readParkingPlaces(std::string_view body) {
    ParkingPlaces places;
    const platform::JsonResult parsed = platform::parseJson(body);
    if (!parsed.ok) return places;
    const platform::Json* first = &parsed.value;
    // A bare object is read like the first item of a list; later items are ignored.
    if (first->is_array()) {
        if (first->empty()) return places;
        first = &(*first)[0];
    }
    if (!first->is_object()) return places;
    // Looked for before Display, so erreur wins when an object has both.
    if (first->contains("erreur")) {
        places.answer = ParkingAnswer::NoCounter;
        return places;
    }
    auto display = first->find("Display");
    if (display == first->end()) return places;
    places.display = display->is_string()   ? trim(display->get<std::string>())
                     : display->is_number() ? platform::jsonText(*display)
                                            : std::string(kNoParkingFigure);
    // Works on the raw value, not the display text: Display " 0042 " leaves display "0042" and
    // figure "42".
    const std::string count = countOf(*display);
    if (count.empty()) {
        places.answer = ParkingAnswer::NotCounted;
        return places;
    }
    places.answer = ParkingAnswer::Figure;
    places.figure = count;
    return places;
}

}  // namespace app
