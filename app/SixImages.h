#pragma once

// The six images of an extra content slot or of a server-defined home tile (home tile at three
// scales, then menu pictogram at three scales), cached in their own folder of the temporary
// directory under their cache file names.

#include <array>
#include <functional>
#include <string>

#include "app/AppContext.h"
#include "app/EditionRecords.h"

namespace app {

using SixUrls = std::array<std::string, 6>;

// The six addresses of a slot or option, in loading order: accueil1x, accueil2x, accueil4x,
// picto1x, picto2x, picto4x.
SixUrls sixUrls(const SlotInfo& info);

// Makes the folder when missing and takes each image in order: a file already there counts at
// once; a missing first image empties the folder first (a new first address renews the whole
// set); a missing file is downloaded and counts when its download succeeds. `onComplete` runs
// once all six are in (at once when they all were); a failed download is only logged, so the set
// stays incomplete for this launch.
void loadSixImages(AppContext& ctx, const std::string& folder, const SixUrls& urls,
                   std::function<void()> onComplete);

}  // namespace app
