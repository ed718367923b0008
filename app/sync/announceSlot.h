#pragma once

// Announcing an extra content slot once its first download is stored at start-up: a home tile and
// a side-menu entry that carry the slot's suffix, so that the home screen and the side menu find
// the slot's counter, title, colour and images.
//
// Deal slot: a tile at position 6 of the home grid and an entry just after the last "Bons Plans"
// entry, both leading to the deal categories when the slot's `bpbiscat` is "on". News slot: a tile
// just after the last news tile and an entry just after the last news entry.

#include "app/ContentSlots.h"
#include "app/EditionConfig.h"
#include "app/ports/SideMenuPort.h"

namespace app {

void announceSlot(EditionConfig& config, SideMenuPort& menu, const ContentSlot& slot);

}  // namespace app
