#pragma once

// Announcing an extra content slot once its first download is stored at start-up: a home tile and
// a side-menu entry that carry the slot number, so that the home screen and the side menu find the
// slot's counter, title, colour and images.

#include <string>

#include "app/glob.h"
#include "app/ports/SideMenuPort.h"

namespace app {

// Deal slot: a tile at position 6 of the home grid and an entry just after the last "Bons Plans"
// entry, both leading to the deal categories when the slot's `bpbiscat` is "on".
void announceDealSlot(EditionSettings& glob, SideMenuPort& menu, const std::string& slot);
// News slot: a tile just after the last news tile and an entry just after the last news entry.
void announceNewsSlot(EditionSettings& glob, SideMenuPort& menu, const std::string& slot);

}  // namespace app
