#pragma once

// The app on the headless host, as the screen tests drive it: the real app (every screen of the
// screen table and the modules behind the ports) or only some of its screens, stand-ins for the
// screens not built yet, the real start-up, a scripted content server; a finger that taps, drags
// and types, a clock that advances; and what the user sees (texts, alerts, the current scene) and
// what is stored (SQLite rows).
//
//   apptest::AppTest           a gtest fixture on the harness
//   assemble()                 the whole app, as the hosts put it together
//   registerScreens({...})     only these screens of the table (nothing else is installed)
//   standIn(name, look)        a recording stand-in in place of a screen (see StandIn.h)
//   launch()                   the real start-up (`main`)
//   net()                      the scripted server (tests/support/Replies.h has its replies)
//   goTo(), openOverlay(), tap(), tapText(), drag(), type(), submit(), pressKey(), pressAlert()
//   current(), overlay(), sees(), texts(), alert(), rows(), column(), visits, unknownScenes

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppContext.h"
#include "app/LaunchArgs.h"
#include "platform/display/Image.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Database.h"
#include "platform/widget/TableView.h"
#include "tests/support/StandIn.h"

namespace apptest {

// A headless device: the platform the app believes it runs on, its Android API level, whether it is
// a simulator.
platform::HeadlessOptions device(const std::string& platformName = "Android", int apiLevel = 30,
                                 bool simulator = false);

class AppHarness {
  public:
    explicit AppHarness(platform::HeadlessOptions options = device(),
                        app::EditionConfig edition = app::EditionConfig());
    virtual ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // ---- What runs
    // The whole app: every screen of the table by name, the modules behind the ports.
    void assemble();
    // Only these screens of the table (with the table itself); the ports keep their null modules.
    void registerScreens(std::initializer_list<const char*> names);
    // A stand-in in place of the screen (a screen not built yet, or one a test replaces).
    void standIn(const std::string& scene, StandInLook look = {});
    void standIns(std::initializer_list<const char*> scenes, const StandInLook& look = {});
    // The real start-up.
    void launch(app::LaunchArgs args = {});

    // ---- The user and the clock
    void advance(double ms) { host.advance(ms); }
    // Goes to the scene at once (no effect) and lets 50 ms pass.
    void goTo(const std::string& scene, platform::Params params = platform::Params::object());
    // As every opener does: the scene is removed, then shown as a modal overlay.
    void openOverlay(const std::string& scene, platform::Params params,
                     platform::Effect effect = platform::Effect::None, double time = 0);
    void tap(double x, double y) { host.tap(x, y); }
    bool tapText(std::string_view piece) { return host.tapText(piece); }
    void drag(double x0, double y0, double x1, double y1, double ms = 300, int steps = 10) {
        host.drag(x0, y0, x1, y1, ms, steps);
    }
    void type(platform::TextField& field, const std::string& text) { host.typeText(field, text); }
    void submit(platform::TextField& field) { host.submit(field); }
    bool pressKey(const std::string& name) { return host.pressKey(name); }
    bool pressAlert(std::string_view label) { return host.pressAlert(label); }

    // ---- What the user sees
    std::string current() const { return host.scenes.currentSceneName(); }
    std::string overlay() const { return host.scenes.overlayName(); }
    bool sees(std::string_view text) const { return host.findText(text) != nullptr; }
    std::vector<std::string> texts() const { return host.visibleTexts(); }
    std::optional<platform::AlertInfo> alert() const { return host.currentAlert(); }
    std::vector<std::shared_ptr<platform::WebView>> webViews() const { return host.native.webViews(); }
    // The overlay's view, while one is up.
    platform::Group* overlayView() const;
    // How often the scene was asked for (scene changes, overlays, loads).
    long asked(const std::string& scene) const;
    // Compares the frame with its reference picture, tests/references/overlays/<name>.png.
    void shoot(const std::string& name) const;

    // ---- The server and the stores
    platform::ScriptedHttp& net() { return host.net(); }
    // Rows of a query on a file of the documents directory (none when it cannot be read).
    std::vector<platform::DbRow> rows(const std::string& file, const std::string& sql,
                                      const std::vector<platform::SqlValue>& params = {}) const;
    std::vector<std::string> column(const std::string& file, const std::string& sql, const std::string& name,
                                    const std::vector<platform::SqlValue>& params = {}) const;
    bool documentExists(const std::string& file) const {
        return host.files.exists(platform::Dir::Documents, file);
    }

    platform::HeadlessHost host;
    app::AppContext ctx;
    // What the stand-ins saw.
    Visits visits;
    // Scenes asked for that have no factory.
    std::vector<std::string> unknownScenes;
};

// The first image under the group whose file name holds the piece, depth first.
platform::Image* findImage(const platform::Group& group, const std::string& piece);
// The first table view under the group that is shown (not removed, visible), depth first.
platform::TableView* findTableView(const platform::Group& group);

// A gtest fixture on the harness.
class AppTest : public ::testing::Test, public AppHarness {
  protected:
    explicit AppTest(platform::HeadlessOptions options = device(),
                     app::EditionConfig edition = app::EditionConfig())
        : AppHarness(std::move(options), std::move(edition)) {}
};

}  // namespace apptest
