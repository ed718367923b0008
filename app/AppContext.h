#pragma once

#include <optional>
#include <string>

#include "app/AppHooks.h"
#include "app/glob.h"
#include "app/myapp.h"
#include "platform/Platform.h"

namespace app {

// The globals that the entry script defines for every module.
struct AppGlobals {
    double W = 320;  // _W: the viewable content width
    double H = 480;  // _H: the viewable content height
    bool printSwitch = true;
    std::string backfromfiche;
};

// What every screen and operation of the app works with: the platform, the shared settings table
// and the entry script's globals. One per run (one per test).
struct AppContext {
    AppContext(platform::Platform& platform, EditionSettings settings = EditionSettings())
        : sys(platform), glob(std::move(settings)) {
        globals.W = sys.stage.viewableWidth();
        globals.H = sys.stage.viewableHeight();
    }
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    platform::Platform& sys;
    EditionSettings glob;
    MyApp myapp;
    AppGlobals globals;
    AppHooks hooks;
};

}  // namespace app
