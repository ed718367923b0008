#pragma once

// `--full-edition`: the demo edition turned into one that lists the screens this edition builds but
// leaves out of its menu and tiles, so that the desktop app reaches them. One line (or small block)
// per screen.

#include "app/EditionConfig.h"
#include "app/scene/SceneNames.h"

namespace desktop {

inline void applyFullEdition(app::EditionConfig& config) {
    // The loyalty card: the loyalty feature on (the merchant page's balance) and a menu row.
    config.hasfidelity = 1;
    // The row goes before the last one, so that "Autres villes" stays last; the menu writes its
    // names in capitals, letter by letter, so the name is written without accents as the others are.
    auto& menu = config.btnmenu;
    menu.insert(menu.empty() ? menu.end() : menu.end() - 1,
                app::MenuEntry{.name = "Fidelite", .pageAdress = app::scene::PAGE_Fidelite});
    // The app account: the side menu's user block, the account and themes screens.
    config.activIDuser = true;
    // The show programme: a menu row (before the last one too) with the show feed's options, as an
    // edition that lists shows declares it; the feed lies beside the agenda's.
    menu.insert(menu.empty() ? menu.end() : menu.end() - 1,
                app::MenuEntry{
                    .name = "Spectacles",
                    .pageAdress = app::scene::PAGE_FluxSpectacle_Listing,
                    .options = app::FeedOptions{"spectacle.rss",
                                                config.SiteFolder() + "flux_agenda/flux_" + config.citycode +
                                                    "spectacle.xml",
                                                "fixed", app::scene::PAGE_FluxSpectacle_Fiche, "Spectacles"}
                                   .toParams(),
                    .purge = "y"});
    // The congress pass: a menu row (before the last one too).
    menu.insert(menu.empty() ? menu.end() : menu.end() - 1,
                app::MenuEntry{.name = "Congres", .pageAdress = app::scene::PAGE_Congres});
}

}  // namespace desktop
