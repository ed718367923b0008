#pragma once

// The demo's map tiles: simple pictures drawn for any tile of the usual web-map grid (zoom z, column
// x, row y), showing the edition's towns as built-up patches crossed by streets, with the roads
// between them, over open country. They stand in for a tile service on a machine without outside
// access, so the map page's marker sits on a map.

#include <optional>
#include <string>

#include "demo/Fixture.h"

namespace demo {

// The highest zoom a tile is drawn for.
inline constexpr int kMaxTileZoom = 19;

// The tile as an SVG picture 256 units wide; nullopt for a tile outside the grid.
std::optional<std::string> mapTile(const Fixture& fx, int z, long x, long y);

}  // namespace demo
