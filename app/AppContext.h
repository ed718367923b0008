#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/LaunchArgs.h"
#include "app/colorsRGB.h"
#include "app/glob.h"
#include "app/myapp.h"
#include "app/ports/Ports.h"
#include "platform/Platform.h"
#include "platform/data/Json.h"

namespace platform {
class Button;
}

namespace app {

// The globals that the entry script defines for every module.
struct AppGlobals {
    double W = 320;  // _W: the viewable content width
    double H = 480;  // _H: the viewable content height
    bool printSwitch = true;
    std::string backfromfiche;
    // Scratch of the request handlers: the last decoded reply (the theme fetch leaves the theme list
    // here for the themes screen's showButtons).
    platform::Json decodedData;
    // The latest menu button made by createbtnmenu (the feed lists place their logo from its x).
    std::weak_ptr<platform::Button> btn_menu;
    // The screen kit's one location listener, 0 until getuserlocgps first runs.
    platform::ListenerId gpsListener = 0;
    // Kept by `main` for the push listener.
    LaunchArgs launchArgs;
    // The per-frame listener `moveWebview` of the web-view screen that is shown, 0 when none is.
    platform::ListenerId moveWebview = 0;
    // The sharing panel of the detail screen that built one last (it lives in that screen's view).
    std::weak_ptr<platform::Container> sharingPanel;

    // The way back from a detail page to the menu search's results: a touched search hit sets
    // `previous` to "search" and `requete` to the search text, and the detail page that opens takes
    // both (and clears them) when it is created. `testg` is the touched hit's merchant number, which
    // the merchant page shows instead of its parameter while it is set.
    std::optional<std::string> previous, requete, testg;
    // The merchant page's slider of deals, removed by the menu search when one of its rows is touched.
    std::shared_ptr<platform::DisplayObject> scrollViewBonsPlans;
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
    // The palette of the run: the edition's colours and those the app options add.
    ColorsRGB palette;
    AppGlobals globals;
    // The modules of the higher layers that the start-up, the sync and the screens call.
    Ports ports{*this};
};

}  // namespace app
