#pragma once

// The entry `main`: run once by the platform, with the launch arguments. It checks the town store
// and purges stale caches, gives the edition state its run-time first values, prepares the platform,
// sends the start-up requests, builds the side menu beneath the scene area, draws the splash and
// installs the launch gate. Everything after it happens in callbacks.

#include "app/AppContext.h"
#include "app/LaunchArgs.h"

namespace app {

void runMain(AppContext& ctx, LaunchArgs args = {});

}  // namespace app
