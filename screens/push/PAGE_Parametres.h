#pragma once

// The settings screen: one switch, whether the device receives push messages.

#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/scene/Scene.h"

namespace screens::push {

// One item of the settings list: a "title" or a "switch" whose state is the row `ID` of the
// parameters store.
struct SettingsItem {
    std::string type;
    std::string label;
    std::string sublabel;
    std::string ID;
};

// This edition's list, in display order.
const std::vector<SettingsItem>& settingsItems();

class PAGE_Parametres : public platform::Scene {
  public:
    explicit PAGE_Parametres(app::AppContext& ctx) : ctx_(ctx) {}

    void create(platform::Group& view, const platform::Params& params) override;
    void show(platform::ScenePhase phase, const platform::Params& params) override;

  private:
    app::AppContext& ctx_;
};

}  // namespace screens::push
