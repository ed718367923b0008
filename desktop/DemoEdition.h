#pragma once

// The edition pointed at the demo server: every host of the edition, and the map page's Leaflet and
// tiles, on the server's loopback addresses.

#include "app/EditionConfig.h"
#include "demo/DemoServer.h"

namespace desktop {

inline app::ServerHosts demoHosts(const demo::DemoAddresses& a) {
    return app::ServerHosts{a.www, a.city, a.bare, a.site(), a.loyalty};
}

inline app::MapSources demoMapSources(const demo::DemoAddresses& a) {
    return app::MapSources{a.leaflet(), a.tiles(), a.parkingLeaflet(), a.tiles()};
}

}  // namespace desktop
