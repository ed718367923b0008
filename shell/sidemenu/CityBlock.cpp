// The city button of a multi-town edition, in the city block below the search bar.

#include "app/city/CitiesButton.h"
#include "platform/native/NativeView.h"
#include "platform/widget/Button.h"
#include "shell/sidemenu/SideMenu.h"

namespace shell {

void SideMenu::addcitiesbtns() {
    app::EditionSettings& g = ctx.glob;
    if (!g.multivgroup) return;
    if (g.buttonCities) g.buttonCities->removeSelf();

    platform::ButtonOptions o;
    o.id = "buttonCities";
    o.left = 0;
    o.top = 0;
    o.width = ctx.globals.W;
    o.height = 50;
    o.shape = platform::ButtonShape::Rect;
    o.cornerRadius = 0;
    o.fillColor = {platform::Color::grey(0.1), platform::Color::grey(0.2)};
    o.label = app::citiesButtonLabel(g.maville);
    o.fontSize = 12;
    o.labelColor = {{1, 1, 1, 1}, {1, 1, 1, 1}};
    o.labelAlign = platform::TextAlign::Left;
    o.labelXOffset = 10;
    std::weak_ptr<SideMenu> weak = weak_from_this();
    o.onRelease = [weak](const platform::ButtonEvent&) {
        auto self = weak.lock();
        if (!self) return;
        app::EditionSettings& glob = self->ctx.glob;
        self->removeCatcher();
        self->scrollList(0, 300);
        self->putStage(0);
        glob.menuIsOpen = false;
        if (glob.searchfieldmenu) {
            glob.searchfieldmenu->x = -1000;
            glob.searchfieldmenu->y = -1000;
        }
        self->ctx.sys.scenes.gotoScene("PAGE_ChoixVille", {platform::Effect::Fade, 0});
    };
    auto button = platform::newButton(ctx.sys, std::move(o));
    g.multivgroup->insert(button);
    g.buttonCities = button;

    // The block pushes the menu list down by its height.
    g.multivgroup->x = -1;
    if (auto& list = g.myMenuScrollview) {
        const double top = statusBar() + 100 + g.multivgroup->height();
        list->y = top + list->height() / 2;
    }
}

}  // namespace shell
