#include "screens/push/PAGE_Parametres.h"

#include "app/push/AppParameters.h"
#include "app/push/TokenRegistration.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/native/NativeView.h"
#include "platform/widget/Button.h"
#include "platform/widget/ScrollView.h"
#include "platform/widget/Switch.h"
#include "shell/frames/HeaderButtons.h"

namespace screens::push {

namespace {

constexpr double kItemsTop = 60;
constexpr double kTitleHeight = 40;
// A vertical drag longer than this on a row scrolls the list.
constexpr double kRowHandOver = 20;

std::shared_ptr<platform::Text> greyText(const std::string& text, double size, double grey,
                                         double width = 0) {
    auto t = std::make_shared<platform::Text>(platform::TextOptions{
        .text = text, .fontSize = size, .width = width, .align = platform::TextAlign::Left});
    t->anchorX = 0;
    t->setFillColor(platform::Color::grey(grey));
    return t;
}

// A heading with a grey line under it; returns its height.
double addTitle(const app::AppContext& ctx, platform::ScrollView& scroll, const SettingsItem& item,
                double top) {
    const double w = ctx.globals.W;
    auto line =
        std::make_shared<platform::Line>(std::vector<platform::Point>{{10, top + 40}, {w - 10, top + 40}});
    line->stroke = platform::Color::grey(0.3);
    line->strokeWidth = 1;
    scroll.insert(line);
    auto label = greyText(item.label, 12, 0.7, 260);
    label->x = 10;
    label->y = top + 20;
    scroll.insert(label);
    return kTitleHeight;
}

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

// A switch row; returns its height.
double addSwitch(app::AppContext& ctx, platform::ScrollView& scroll, const SettingsItem& item, double top) {
    const double w = ctx.globals.W;
    auto sublabel = greyText(item.sublabel, 9, 0.7, 0.7 * w);
    const double subHeight = sublabel->height();
    const double height = 14 + subHeight + 20;
    const double centre = top + height / 2;

    platform::ButtonOptions row;
    row.id = item.ID;
    row.left = 0;
    row.top = top;
    row.width = w;
    row.height = height;
    row.shape = platform::ButtonShape::Rect;
    row.fillColor = {platform::Color::grey(0.2), platform::Color::grey(0.2)};
    row.handOver = platform::HandOver{kRowHandOver, platform::Axis::Vertical};
    scroll.insert(platform::newButton(ctx.sys, row));

    auto label = greyText(item.label, 14, 0.9);
    label->x = 10;
    label->y = centre - subHeight / 2;
    scroll.insert(label);

    sublabel->anchorY = 0;
    sublabel->x = 10;
    sublabel->y = centre + 9 - subHeight / 2;
    scroll.insert(sublabel);

    platform::SwitchOptions o;
    o.id = item.ID;
    o.x = 0.85 * w;
    o.y = centre;
    o.scale = 0.8;
    o.initialSwitchState = storedState(ctx, item);
    // onPress sees the state before the flip: the new state is the other one.
    o.onPress = [&ctx, item](const platform::SwitchEvent& e) { switched(ctx, item, !e.isOn); };
    scroll.insert(platform::newSwitch(ctx.sys, o));
    return height;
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

void PAGE_Parametres::create(platform::Group& view, const platform::Params&) {
    const double w = ctx_.globals.W, h = ctx_.globals.H;
    platform::ScrollViewOptions so;
    so.left = 0;
    so.top = 0;
    so.width = w;
    so.height = h;
    so.horizontalScrollDisabled = true;
    so.isBounceEnabled = false;
    so.backgroundColor = platform::Color::grey(0.2);
    auto scroll = platform::newScrollView(ctx_.sys, so);
    view.insert(scroll);

    auto heading =
        std::make_shared<platform::Text>(platform::TextOptions{.text = "MON COMPTE", .fontSize = 14});
    heading->setFillColor({1, 1, 1, 1});
    heading->x = w / 2;
    heading->y = 30;
    scroll->insert(heading);

    double top = kItemsTop;
    for (const auto& item : settingsItems()) {
        if (item.type == "title") {
            top += addTitle(ctx_, *scroll, item, top);
        } else if (item.type == "switch") {
            top += addSwitch(ctx_, *scroll, item, top);
        }
    }

    view.insert(shell::makeCloseButton(
        ctx_,
        [this] {
            ctx_.sys.native.setKeyboardFocus(nullptr);
            ctx_.sys.scenes.gotoScene(app::scene::PAGE_Accueil, {platform::Effect::None, 0});
        },
        {.onPress = true}));
}

void PAGE_Parametres::show(platform::ScenePhase phase, const platform::Params&) {
    if (phase != platform::ScenePhase::Will) return;
    ctx_.ports.home->hideSearchField();
}

}  // namespace screens::push
