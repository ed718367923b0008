#pragma once

// The settings screen: one switch, whether the device receives push messages.

#include <string>
#include <vector>

#include "app/AppContext.h"
#include "shell/frames/SettingsPage.h"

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

class PAGE_Parametres : public shell::SettingsPage {
  public:
    explicit PAGE_Parametres(app::AppContext& ctx)
        : SettingsPage(ctx, {.heading = "MON COMPTE", .cornerOnPress = true}) {}

  private:
    void drawContent(platform::ScrollView& scroll, const platform::Params& params) override;
    void cornerTouched() override;
    void addSwitch(platform::ScrollView& scroll, const SettingsItem& item, double& top);
};

}  // namespace screens::push
