#pragma once

// `--advanced-search`: the demo edition lists no entry for the advanced merchant search; this adds
// its side-menu row for the run, as an edition that offers the search declares it (the menu draws
// it in the search's section style).

#include "app/EditionConfig.h"
#include "app/scene/SceneNames.h"

namespace desktop {

inline void applyAdvancedSearch(app::EditionConfig& config) {
    // Before the last row, so that "Autres villes" stays last.
    auto& menu = config.btnmenu;
    menu.insert(menu.empty() ? menu.end() : menu.end() - 1,
                app::MenuEntry{.name = "Recherche avancée", .pageAdress = app::scene::PAGE_RechercheAvancee});
}

}  // namespace desktop
