#pragma once

#include "app/AppContext.h"

namespace shell {

// Registers the shell's overlays and its legal notice by scene name: PAGE_ExternWebsite,
// PAGE_LocalWebsite, PAGE_Blank, PAGE_Commerces_Map, slideView and PAGEINFO_Mentionslegales.
void registerOverlayScenes(app::AppContext& ctx);

}  // namespace shell
