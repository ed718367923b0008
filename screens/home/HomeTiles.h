#pragma once

// The tiles of the home grid: one coloured square per visible entry of `btnaccueil`, three to a
// row in list order, with its icon rising into place, its label and, on deal and news tiles, the
// unread badge (`badgeBpAccueil` / `badgeActuAccueil` + the slot suffix), which follows the counts
// the slot table announces.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/AppContext.h"
#include "platform/display/DisplayObject.h"
#include "shell/kit/UnreadBadge.h"

namespace screens::home {

// The grid's top lies this far below the top of its scrolling area.
inline constexpr double kGridTop = 2;

// The centre of the cell of the entry at list index `index` (0-based) in grid coordinates: cells are
// squares of W/3 without gaps, taken in list order whether their entry is visible or not.
platform::Point cellCentre(std::size_t index, double W);

// The badges of the tiles drawn, by slot kind and suffix ("" for the first slot).
using TileBadges = std::map<std::pair<app::SlotKind, std::string>, shell::UnreadBadge>;

// The tile of the entry at `index`, placed at its cell centre, or null for an entry whose
// `visible` is not 1 (its cell stays empty). A deal or news tile without a slot number gets ""
// stored as its slot, and its badge goes into `badges` under its slot.
std::shared_ptr<platform::Group> drawTile(app::AppContext& ctx, std::size_t index, TileBadges& badges);

// Decodes the pictures the tiles of the visible entries draw (their icons, the badges' mask), ahead
// of the grid's first frame.
void prepareTilePictures(app::AppContext& ctx);

}  // namespace screens::home
