#include "screens/push/PAGE_Parametres.h"

#include "app/push/AppParameters.h"
#include "app/push/TokenRegistration.h"
#include "platform/widget/Switch.h"

namespace screens::push {

namespace {

// Whether the switch of that row starts on: `etat` '1', or no row at all.
bool storedState(const app::AppContext& ctx, const SettingsItem& item) {
    auto etat = app::AppParameters(ctx.sys.files).etat(item.ID);
    return !etat || *etat == "1";
}

void switched(app::AppContext& ctx, const SettingsItem& item, bool on) {
    if (item.ID == app::AppParameters::kPushActivation) {
        app::setPushActivation(ctx, on);
    } else {
        app::AppParameters(ctx.sys.files).setEtat(item.ID, on ? "1" : "0");
    }
}

}  // namespace

const std::vector<SettingsItem>& settingsItems() {
    static const std::vector<SettingsItem> items = {
        {"title", "PERSONNALISATION", "", ""},
        {"switch", "Recevoir les notifications",
         "Active/désactive la reception des notifications de l'application.\n\nSi vous ne recevez pas de "
         "notifications malgré l'activation au sein de l'aplication, pensez à vérifier dans les paramètres "
         "de "
         "notification de votre téléphone que l'application est bien autorisée à les afficher.",
         app::AppParameters::kPushActivation},
    };
    return items;
}

// A switch row: flat (no pressed look), its sub-label wrapped to 70 % of the width, the switch at
// 85 % of the width on the row's centre.
void PAGE_Parametres::addSwitch(platform::ScrollView& scroll, const SettingsItem& item, double& top) {
    const double w = ctx_.globals.W;
    const shell::SettingsRowPlace place =
        addRow(scroll, top,
               {.id = item.ID, .label = item.label, .sublabel = item.sublabel, .sublabelWidth = 0.7 * w});
    platform::SwitchOptions o;
    o.id = item.ID;
    o.x = 0.85 * w;
    o.y = place.centre();
    o.scale = 0.8;
    o.initialSwitchState = storedState(ctx_, item);
    // onPress sees the state before the flip: the new state is the other one.
    o.onPress = [&ctx = ctx_, item](const platform::SwitchEvent& e) { switched(ctx, item, !e.isOn); };
    scroll.insert(platform::newSwitch(ctx_.sys, o));
    top += place.height;
}

void PAGE_Parametres::drawContent(platform::ScrollView& scroll, const platform::Params&) {
    double top = kEntriesTop;
    for (const auto& item : settingsItems()) {
        if (item.type == "title") {
            top += addTitle(scroll, top, item.label);
        } else if (item.type == "switch") {
            addSwitch(scroll, item, top);
        }
    }
}

void PAGE_Parametres::cornerTouched() {
    goHome();
}

}  // namespace screens::push
