#pragma once

// Stand-ins for screens: a scene that draws a little of what a screen would, and records each
// build, show and teardown with its parameters, so that a test sees where a tap led and with what.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/scene/Scene.h"
#include "shell/search/SearchReturn.h"

namespace apptest {

// A build or a show of a stand-in, with its parameters and what the screen found in the shared
// state.
struct Visit {
    std::string scene;
    platform::Params params;
    std::optional<std::string> testg;  // the shared `testg` as the screen was built
    shell::SearchOrigin origin;        // a detail page's search it came from
};

struct Visits {
    std::vector<Visit> built, shown;
    std::vector<std::string> destroyed;

    // The latest build or show of the scene; null when there was none.
    const Visit* lastBuild(const std::string& scene) const;
    const Visit* lastShow(const std::string& scene) const;
    int builds(const std::string& scene) const;
};

class StandInScene;

// What a stand-in draws and does.
struct StandInLook {
    // Lines of text, 20 apart from y 100 down the middle: the title (the scene's name when empty;
    // none on a menu screen without one), then the lines its parameters give.
    std::string title;
    std::function<std::vector<std::string>(const platform::Params&)> lines;
    // false: draws nothing at all (an overlay that only records).
    bool drawn = true;
    // A menu screen: the page header with the scene's name, the menu button and the border strip;
    // the side menu's drag handler attached while it is shown.
    bool menuScreen = false;
    // A detail page: takes the search it came from as it is built, as the real ones do, and has a
    // "Retour" button that goes back to the search results.
    bool detailPage = false;
    // Runs after each build.
    std::function<void(StandInScene&)> built;
};

class StandInScene : public platform::Scene {
  public:
    StandInScene(app::AppContext& ctx, Visits& visits, StandInLook look)
        : ctx_(ctx), visits_(visits), look_(std::move(look)) {}

    void create(platform::Group& view, const platform::Params& params) override;
    void show(platform::ScenePhase phase, const platform::Params& params) override;
    void hide(platform::ScenePhase phase) override;
    void destroy() override;

    app::AppContext& ctx() { return ctx_; }

  private:
    void drawLines(platform::Group& view, const platform::Params& params);

    app::AppContext& ctx_;
    Visits& visits_;
    StandInLook look_;
    shell::SearchOrigin origin_;
};

}  // namespace apptest
