#pragma once

// The tiles of the home grid: one coloured square per visible entry of `btnaccueil`, three to a
// row in list order, with its icon rising into place, its label and, on deal and news tiles, the
// unread badge that other screens update through the settings.

#include <cstddef>
#include <memory>

#include "app/AppContext.h"
#include "platform/display/DisplayObject.h"

namespace screens::home {

// The grid's top lies this far below the top of its scrolling area.
inline constexpr double kGridTop = 2;

// The centre of the cell of the entry at list index `index` (0-based) in grid coordinates: cells are
// squares of W/3 without gaps, taken in list order whether their entry is visible or not.
platform::Point cellCentre(std::size_t index, double W);

// The tile of the entry at `index`, placed at its cell centre, or null for an entry whose
// `visible` is not 1 (its cell stays empty). A deal or news tile without a slot number gets ""
// stored as its slot, and its badge is registered under `badgeBpAccueil` / `badgeActuAccueil`
// followed by the slot (the count text under the same key + "Text").
std::shared_ptr<platform::Group> drawTile(app::AppContext& ctx, std::size_t index);

}  // namespace screens::home
