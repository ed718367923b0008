#pragma once

// The city choice: the towns of a multi-town edition; a pick stores the town and downloads its
// content again (executeMainLight) before the home screen opens.

#include <memory>
#include <string>

#include "app/AppContext.h"
#include "app/city/executeMainLight.h"
#include "platform/scene/Scene.h"

namespace screens::city {

class PAGE_ChoixVille : public platform::Scene {
  public:
    PAGE_ChoixVille(app::AppContext& ctx, std::shared_ptr<app::TownChange> townChange)
        : ctx_(ctx), townChange_(std::move(townChange)) {}

    void create(platform::Group& view, const platform::Params& params) override;
    void show(platform::ScenePhase phase, const platform::Params& params) override;
    void hide(platform::ScenePhase phase) override;

    // Picking a town: the activity indicator, the one row of the town store, `maville`, and the
    // town change.
    static void pick(app::AppContext& ctx, app::TownChange& townChange, const std::string& town);

  private:
    app::AppContext& ctx_;
    std::shared_ptr<app::TownChange> townChange_;
};

}  // namespace screens::city
