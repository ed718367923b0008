#pragma once

// What every screen and operation of the app works with: the platform, the edition's state in its
// four parts, the palette, the platform fonts, the few globals that remain and the ports to the
// modules of the higher layers. One per run (one per test).
//
//   config   the edition's constant configuration (identity, hosts, switches, look, static lists)
//   options  what the app options said (update, town block, feature switches, home options)
//   slots    the deal and news channels: settings, unread counts, completion flags, badges' signal
//   session  the chosen town, start-up flags, user, basket, share texts, navigation keys
//   palette  the colours by name, the edition's and those the options add
//   ports    the side menu, basket, push, splash and home screen, as the lower layers call them
//   requests the one path of the requests to the content server
//   screenTable  every screen's row (app/scene/ScreenTable.h), handed over by the app assembly

#include <memory>
#include <optional>
#include <string>

#include "app/ContentSlots.h"
#include "app/EditionConfig.h"
#include "app/LaunchArgs.h"
#include "app/OptionsReply.h"
#include "app/ServerRequest.h"
#include "app/Session.h"
#include "app/colorsRGB.h"
#include "app/myapp.h"
#include "app/ports/Ports.h"
#include "app/scene/ScreenTable.h"
#include "platform/Platform.h"
#include "platform/data/Json.h"

namespace platform {
class Button;
}

namespace app {

// The globals that remain, each with its one owner.
struct AppGlobals {
    // _W and _H: the viewable content size, set by the start-up from the screen's pixel size.
    double W = 320;
    double H = 480;
    // The print switch of app/Print.
    bool printSwitch = true;
    // Scratch of the request handlers: the last decoded reply (the theme fetch of shell/kit/Themes
    // leaves the theme list here for the themes screen's showButtons).
    platform::Json decodedData;
    // The latest menu button made by createbtnmenu (shell/kit/Header); the feed lists place their
    // logo from its x.
    std::weak_ptr<platform::Button> btn_menu;
    // The one location listener of getuserlocgps (shell/kit/Location), 0 until it first runs.
    platform::ListenerId gpsListener = 0;
    // The launch arguments, kept by `main` for the push module.
    LaunchArgs launchArgs;
    // The per-frame listener `moveWebview` (shell/overlays/MoveWebview) of the web-view screen
    // shown, 0 when none is.
    platform::ListenerId moveWebview = 0;
    // The sharing panel (shell/widgets/SharingPanel) of the detail screen that built one last (it
    // lives in that screen's view).
    std::weak_ptr<platform::Container> sharingPanel;
    // The merchant page's slider of deals, removed by the menu search when one of its rows is
    // touched.
    std::shared_ptr<platform::DisplayObject> scrollViewBonsPlans;
};

struct AppContext {
    AppContext(platform::Platform& platform, EditionConfig edition = EditionConfig())
        : sys(platform), config(std::move(edition)), session(config) {
        globals.W = sys.stage.viewableWidth();
        globals.H = sys.stage.viewableHeight();
    }
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    platform::Platform& sys;
    EditionConfig config;
    OptionsReply options;
    ContentSlots slots;
    Session session;
    ColorsRGB palette;
    // The second shared table: the widget theme and the platform fonts, written at start.
    MyApp myapp;
    AppGlobals globals;
    // The modules of the higher layers that the start-up, the sync and the screens call.
    Ports ports{*this};
    // The requests to the content server, and the channels of those still pending.
    ServerRequests requests{*this};
    // The screens' facts: routing, header, analytics, factory. Empty until the app is assembled.
    ScreenTable screenTable;
};

}  // namespace app
