#pragma once

// The city choice: the towns of a multi-town edition; a pick stores the town and downloads its
// content again (executeMainLight) before the home screen opens.

#include <memory>
#include <string>

#include "app/AppContext.h"
#include "app/city/executeMainLight.h"
#include "shell/frames/ScreenFrame.h"

namespace screens::city {

class PAGE_ChoixVille : public shell::ScreenFrame {
  public:
    PAGE_ChoixVille(app::AppContext& ctx, std::shared_ptr<app::TownChange> townChange)
        : ScreenFrame(ctx, shell::FrameOptions::menuScreen()), townChange_(std::move(townChange)) {}

    // Picking a town: the activity indicator, the one row of the town store, `maville`, and the
    // town change.
    static void pick(app::AppContext& ctx, app::TownChange& townChange, const std::string& town);

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;

    std::shared_ptr<app::TownChange> townChange_;
};

// The city choice's scene factory: one town change for every visit, which outlives the screen (a
// removed city choice does not stop the one under way).
platform::SceneFactory makeChoixVille(app::AppContext& ctx);

}  // namespace screens::city
