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
}

}  // namespace desktop
