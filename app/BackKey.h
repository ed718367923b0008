#pragma once

// The back key: closes the side menu when it is open; on the home screen (also under an overlay)
// asks to quit; otherwise hides the overlay that is shown, goes to the screen's return target, or,
// when there is none, asks to quit. In the simulator the key "b" acts as the back key.

#include "app/AppContext.h"
#include "platform/core/Keys.h"

namespace app {

// Installs the handler; it reports as handled only the keys it acts on (both phases of the back
// key, and of "b" in the simulator), so every other key keeps the platform's own handling.
platform::ListenerId installBackKey(AppContext& ctx);

bool handleBackKey(AppContext& ctx, const platform::KeyEvent& event);

// "Application Tavelo": "Quitter" quits, "Annuler" only closes the alert.
void showQuitAlert(AppContext& ctx);

}  // namespace app
