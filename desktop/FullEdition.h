#pragma once

// `--full-edition`: the demo edition turned into one that lists the screens this edition builds but
// leaves out of its menu and tiles, so that the desktop app reaches them. One line (or small block)
// per screen.

#include "app/EditionConfig.h"

namespace desktop {

inline void applyFullEdition(app::EditionConfig& config) {
    // The app account: the side menu's user block, the account and themes screens.
    config.activIDuser = true;
}

}  // namespace desktop
