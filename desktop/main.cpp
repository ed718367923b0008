// The desktop executable: parses the host's flags and runs the app in a window.
#include <unistd.h>
#include <QApplication>
#include <QThreadPool>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <memory>
#include <optional>
#include <stdexcept>

#include "app/AppContext.h"
#include "app/main.h"
#include "demo/DemoServer.h"
#include "demo/PushFeed.h"
#include "desktop/AdvancedSearchEntry.h"
#include "desktop/AppSchemes.h"
#include "desktop/DemoEdition.h"
#include "desktop/DemoPushSource.h"
#include "desktop/FullEdition.h"
#include "platform/qt/DesktopDevice.h"
#include "platform/qt/DesktopHost.h"
#include "screens/AppAssembly.h"

namespace {

void usage() {
    std::puts(
        "usage: tavelo [--demo] [--server URL] [--platform android|ios] [--simulator]\n"
        "              [--device WIDTHxHEIGHT] [--scale N] [--data-dir DIR] [--location LAT,LON]\n"
        "              [--multi-town] [--push bp|act:CHANNEL:ID:TITLE:MESSAGE]...   (with --demo)\n"
        "              [--report-scenes] [--full-edition] [--advanced-search]\n"
        "  --demo        run on the built-in demo content server (in this process, on loopback)\n"
        "  --server URL  use the content server at URL for every host of the edition\n"
        "  --report-scenes  print a line when the first frame of each scene is drawn\n"
        "  --full-edition   list the screens the edition leaves out of its menu and tiles\n"
        "  --advanced-search  add the advanced merchant search's row to the side menu");
}

}  // namespace

int main(int argc, char** argv) {
    platform::DesktopOptions options;
    bool withDemo = false;
    bool fullEdition = false;
    bool advancedSearch = false;
    std::string serverUrl;
    std::vector<demo::PushMessage> pushes;
    demo::DemoOptions demoOptions;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--platform") {
            options.platformName = next() == "ios" ? "iOS" : "Android";
        } else if (a == "--simulator") {
            options.simulator = true;
        } else if (a == "--device") {
            int w = 0, h = 0;
            if (std::sscanf(next().c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
                options.pixelWidth = w;
                options.pixelHeight = h;
            }
        } else if (a == "--scale") {
            options.scale = std::max(1, std::atoi(next().c_str()));
        } else if (a == "--data-dir") {
            options.dataDir = next();
            if (options.dataDir.empty()) {
                usage();
                return 2;
            }
        } else if (a == "--location") {
            double lat = 0, lon = 0;
            if (std::sscanf(next().c_str(), "%lf,%lf", &lat, &lon) != 2 || lat < -90 || lat > 90 ||
                lon < -180 || lon > 180) {
                usage();
                return 2;
            }
            options.location = std::make_pair(lat, lon);
        } else if (a == "--report-scenes") {
            options.reportScenes = true;
        } else if (a == "--full-edition") {
            fullEdition = true;
        } else if (a == "--advanced-search") {
            advancedSearch = true;
        } else if (a == "--demo") {
            withDemo = true;
        } else if (a == "--multi-town") {
            demoOptions.multiTown = true;
        } else if (a == "--push") {
            auto m = demo::parsePushArgument(next());
            if (!m) {
                usage();
                return 2;
            }
            pushes.push_back(std::move(*m));
        } else if (a == "--server") {
            serverUrl = next();
            if (serverUrl.rfind("http://", 0) != 0 && serverUrl.rfind("https://", 0) != 0) {
                usage();
                return 2;
            }
            if (serverUrl.back() != '/') serverUrl += '/';
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            usage();
            return 2;
        }
    }
    // Qt WebEngine's sandbox cannot start as root (as in CI); it stays on for ordinary users.
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    desktop::registerAppSchemes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Qt takes options of its own (-platform, -style ...) from the arguments it is given. Every
    // argument was the host's, read above (--platform names the phone system the app plays, not a
    // Qt plug-in): Qt gets the program's name alone.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Qt splits large fills and picture draws across its global thread pool. On a phone-sized
    // window the pieces are small, and waking the pool's threads for each of them cost more CPU than
    // the drawing itself (a third of the start-up and of the idle home screen's frames): one worker
    // keeps the split but not the wake-ups of many. The frame renderer paints its large frames on
    // that worker, where Qt draws inline; kept for good, the worker keeps its fonts and glyphs
    // instead of loading them again in a new thread after each pause of half a minute.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QThreadPool::globalInstance()->setExpiryTimeout(-1);

    // The demo content server runs in this process, on free loopback ports, and the edition's hosts
    // point at it.
    std::unique_ptr<demo::DemoServer> server;
    std::optional<app::ServerHosts> hosts;
    std::optional<app::MapSources> mapSources;
    if (withDemo) {
        server = std::make_unique<demo::DemoServer>(demoOptions);
        try {
            const demo::DemoAddresses a = server->start();
            hosts = desktop::demoHosts(a);
            // The map page takes Leaflet and its tiles from the demo server too.
            mapSources = desktop::demoMapSources(a);
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "tavelo: the demo server cannot start: %s\n", e.what());
            return 1;
        }
        if (!server->servesLeaflet())
            std::fprintf(stderr, "tavelo: the demo's map needs the Leaflet files: run ./setup build\n");
    } else if (!serverUrl.empty()) {
        // Another content server that plays every host of the edition under one address.
        hosts = app::ServerHosts{serverUrl, serverUrl, serverUrl, serverUrl + "site/", serverUrl};
    }

    platform::DesktopHost host(options);
    if (server) {
        // The push stand-in takes the messages of the server's queue: those given with --push, and
        // those posted to it while the app runs.
        host.device().setPushSource(std::make_unique<DemoPushSource>(hosts->www));
        for (auto& m : pushes) server->queuePush(std::move(m));
        std::printf(
            "tavelo: push a message with  curl -d 'typebp=bp&actnumber=1&id=5001&titre=...&message=...' %s\n",
            (hosts->www + "demo/push").c_str());
        std::fflush(stdout);
    } else if (!pushes.empty()) {
        std::fprintf(stderr, "tavelo: --push needs --demo\n");
        return 2;
    }
    app::EditionConfig config(hosts);
    if (mapSources) config.mapSources = *mapSources;
    if (fullEdition) desktop::applyFullEdition(config);
    if (advancedSearch) desktop::applyAdvancedSearch(config);
    app::AppContext ctx(host.platform(), std::move(config));
    screens::assembleApp(ctx);
    app::runMain(ctx);
    const int status = host.run();
    if (server) server->stop();
    return status;
}
