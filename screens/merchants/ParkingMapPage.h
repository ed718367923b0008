#pragma once

// The car parks map page `mapparkings.html`: the car parks on a Leaflet 1.5.1 map over the standard
// OpenStreetMap tiles, drawn by the app's marker script (assets/parkings/script.js) with the
// extra-markers plug-in, both copied beside the page into the temporary directory.
//
// The page holds, in order: the head (Leaflet under its published digests, in the anonymous
// cross-origin mode, the plug-in's files, the styles) with the globals `map`, `mapBounds` and the
// array `locations`, one entry per car park in list order: [name, latitude, longitude, figure],
// each followed by a comma and a line break; then the map at 0, 0, zoom 0, the marker styles and
// the marker script last. Texts are written as script strings (jsString), coordinates as decimal
// numbers.
//
// Links of the page that leave the app are written "#" and a web address, "XXXXXXX" standing for the
// user's position.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppContext.h"
#include "app/MapSources.h"

namespace screens::merchants {

inline constexpr const char* kParkingMapPage = "mapparkings.html";

// One car park as the page places it.
struct ParkingLocation {
    std::string name;
    double latitude = 0, longitude = 0;
    std::string figure;  // the free places, or "-"
};

std::string parkingMapPageHtml(const std::vector<ParkingLocation>& locations,
                               const app::MapSources& sources = {});

// Writes the page (replacing an earlier one in one step) and copies the assets it names beside it;
// returns the directory the web view loads "mapparkings.html" from. When the page or an asset cannot
// be written, the earlier page is deleted, so that no stale map stands in for this one, and the
// resources' page of that name (which says the map could not be prepared) is shown.
platform::Dir writeParkingMapPage(app::AppContext& ctx, const std::vector<ParkingLocation>& locations);

// What a link event of the page opens outside the app: the text after "#" of an address holding
// "#http", each "XXXXXXX" in it replaced by "latitude,longitude", when that is an http or https
// address with a host; nullopt for any other address (the page's own loads among them).
std::optional<std::string> parkingLinkTarget(std::string_view url, const app::GeoPoint& position);

}  // namespace screens::merchants
