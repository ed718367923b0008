#pragma once

#include "app/AppContext.h"

namespace screens {

// Puts the whole app together on a platform: hands the screen table to the context, registers every
// screen of it by name and installs the modules behind the app's ports (splash, side menu, basket,
// home, push). The hosts call it before the entry `main` runs; screen tests call it to run the real
// app.
void assembleApp(app::AppContext& ctx);

}  // namespace screens
