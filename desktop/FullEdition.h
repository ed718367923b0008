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
    config.btnmenu.push_back(app::MenuEntry{.name = "Fidélité", .pageAdress = app::scene::PAGE_Fidelite});
}

}  // namespace desktop
