#pragma once

// Where the map page takes the Leaflet library and its tiles from: the published library on its
// package CDN and the tile service, unless the host points them elsewhere (the desktop's demo
// serves both on loopback). The library's digests are not settings: whatever serves it must serve
// the published files.

#include <string>

namespace app {

struct MapSources {
    // The folder of Leaflet's style sheet and script (leaflet.css, leaflet.js), ending in "/".
    std::string leaflet = "https://unpkg.com/leaflet@1.3.4/dist/";
    // The tiles' address template, as Leaflet fills it ({z}/{x}/{y}, the service's {id} and
    // {accessToken}).
    std::string tiles = "https://api.mapbox.com/styles/v1/{id}/tiles/{z}/{x}/{y}?access_token={accessToken}";
    // The car parks map: the folder of Leaflet 1.5.1 on the package network, and the standard
    // OpenStreetMap tiles ({s} the tile server's sub-domain).
    std::string parkingLeaflet = "https://unpkg.com/leaflet@1.5.1/dist/";
    std::string parkingTiles = "https://{s}.tile.openstreetmap.org/{z}/{x}/{y}.png";
};

}  // namespace app
