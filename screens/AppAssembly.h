#pragma once

#include "app/AppContext.h"

namespace screens {

// Puts the whole app together on a platform: registers every scene by name and installs the
// modules behind the app's ports (splash, side menu, basket, home, push). The hosts call it before the entry
// `main` runs; screen tests call it to run the real app.
void assembleApp(app::AppContext& ctx);

}  // namespace screens
