#pragma once

// The place that the map overlay shows (its parameter `commerce`): a merchant, with a street
// address, postcode and town, or an event's venue, with a one-line address.

#include <optional>
#include <string>

#include "platform/scene/Scene.h"

namespace shell {

struct MapPlace {
    // Decimal degrees; nullopt when the caller gave none or gave something that is not a number.
    std::optional<double> latitude, longitude;
    std::string nom, adresse, cp, ville;
    std::optional<std::string> adrcomplete;  // event venues only

    bool hasCoordinates() const { return latitude.has_value() && longitude.has_value(); }
    // The address under the name, in the popup and as the marker's subtitle: the one-line address
    // of a venue, else the street address, a line break, the postcode, " - " and the town.
    std::string addressLines() const;
};

// Reads the parameter `commerce`. Coordinates may be numbers or texts holding a decimal number with a
// decimal dot; texts may be texts or numbers (a postcode sent as a number); a missing text is "".
// Fields other than these are ignored.
MapPlace readMapPlace(const platform::Params& commerce);

}  // namespace shell
