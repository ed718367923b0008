#pragma once

// The free places of one car park: the script `json_parking.php`, asked with `cityCode`, `VERS` and
// `id`, the car park's merchant number (`comnum`). The answer is a list whose first object holds
// either `Display`, the figure as the car park's counter shows it, or `erreur` when the car park
// has no counter.
//
// The figure shown is `Display` when it is a whole number of places, sent as a JSON number or as a
// text of digits; anything else ("Complet", a fraction, a negative count), `erreur` and an answer
// that does not read show "-". A failed request gives no answer at all: the caller keeps what it
// showed.

#include <string>
#include <string_view>

#include "app/ServerRequest.h"

namespace app {

inline constexpr const char* kParkingScript = "json_parking.php";
// What a car park without a figure shows.
inline constexpr const char* kNoParkingFigure = "-";

ContentRequest parkingPlacesRequest(const std::string& comnum);

enum class ParkingAnswer {
    Figure,      // `Display` is a whole number
    NotCounted,  // `Display` is something else (a word such as "Complet")
    NoCounter,   // `erreur`
    Unreadable,  // no list or object, or a first object with neither key
};

struct ParkingPlaces {
    ParkingAnswer answer = ParkingAnswer::Unreadable;
    std::string figure = kNoParkingFigure;  // the digits of a Figure, else "-"
    // `Display` as it came, trimmed (a number as its decimal text): the word of a NotCounted answer.
    std::string display;
};

// The answer's body as it came.
ParkingPlaces readParkingPlaces(std::string_view body);

}  // namespace app
