#pragma once

// Insertions into the side-menu list `btnmenu` and the home-tile list `btnaccueil` at the
// positions `lastbtnpos` gives. Positions are computed when the insertion is made, so later
// insertions see earlier ones.

#include <cstddef>
#include <string>
#include <string_view>

#include "app/EditionConfig.h"

namespace app {

enum class Side { Before, After };

// Where an optional entry goes in the home tiles (kind "accueil", matched by `goto`) or in the
// side-menu list (any other kind, matched by `pageAdress`): next to the last entry whose target is
// `target`, before it with side "avant", after it with any other side. The result is a vector
// index, ready for `list.insert(list.begin() + index, entry)`: with "PAGE_Commerces" at positions
// 3 and 7 (indexes 2 and 6), "avant" gives 6 and "après" 7. When no entry has the target the new
// entry goes at the end of the list.
std::size_t lastbtnpos(const EditionConfig& config, std::string_view kind, std::string_view target,
                       std::string_view side);

// Puts the entry before or after the last entry whose `pageAdress` is `anchor`; at the end of the
// list when no entry leads there.
void insertMenuEntry(EditionConfig& config, MenuEntry entry, const std::string& anchor, Side side);
// Puts the tile before or after the last tile whose `goto` is `anchor`; at the end when none.
void insertHomeTile(EditionConfig& config, HomeTile tile, const std::string& anchor, Side side);
// Puts the tile at a 1-based position (the end when the list is shorter).
void insertHomeTileAt(EditionConfig& config, HomeTile tile, std::size_t position);

// A plain entry and tile with the fields every inserted one shares (`options` "", `purge` "y",
// `visible` 1).
MenuEntry menuEntry(std::string name, std::string pageAdress);
HomeTile homeTile(std::string text, std::string color, std::string goTo, std::string picto);

}  // namespace app
