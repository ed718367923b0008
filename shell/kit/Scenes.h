#pragma once

#include "app/AppContext.h"

namespace shell {

// Frees the views of the heavy list and detail screens: recycles "PAGE_LaVille_Photogallery",
// "PAGE_Commerces_List", "PAGE_Commerces_Fiche", "PAGE_BonsPlans", "PAGE_BonsPlans_Fiche",
// "PAGE_Actualites", "PAGE_Actualites_Fiche", "PAGE_YAller" and "slideView", in this order, but
// never the current scene; a scene that is not loaded is left alone. Each rebuilds its view on its
// next visit.
void purgeUnusedScenes(app::AppContext& ctx);

}  // namespace shell
