#pragma once

// `--full-edition`: the demo edition turned into one that lists the screens this edition builds but
// leaves out of its menu and tiles, so that the desktop app reaches them. One line (or small block)
// per screen.

#include "app/EditionConfig.h"
#include "app/scene/SceneNames.h"

namespace desktop {

inline void applyFullEdition(app::EditionConfig& config) {
    // The show programme: a menu row with the show feed's options, as an edition that lists shows
    // declares it (the feed lies beside the agenda's).
    config.btnmenu.push_back(app::MenuEntry{
        .name = "Spectacles",
        .pageAdress = app::scene::PAGE_FluxSpectacle_Listing,
        .options =
            app::FeedOptions{"spectacle.rss",
                             config.SiteFolder() + "flux_agenda/flux_" + config.citycode + "spectacle.xml",
                             "fixed", app::scene::PAGE_FluxSpectacle_Fiche, "Spectacles"}
                .toParams(),
        .purge = "y"});
}

}  // namespace desktop
