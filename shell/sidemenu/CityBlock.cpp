// The city button of a multi-town edition, in the city block below the search bar.

#include "app/city/CitiesButton.h"
#include "app/scene/SceneNames.h"
#include "platform/widget/Button.h"
#include "shell/sidemenu/SideMenu.h"

namespace shell {

// Can be called again: the previous button is removed before a new one is built, so two never lie
// on top of each other in the block. Without the block's group it does nothing.
void SideMenu::addcitiesbtns() {
    if (!multivgroup_) return;
    if (buttonCities_) buttonCities_->removeSelf();

    platform::ButtonOptions o;
    o.id = "buttonCities";
    o.left = 0;
    o.top = 0;
    o.width = ctx.globals.W;
    o.height = 50;
    o.shape = platform::ButtonShape::Rect;
    o.cornerRadius = 0;
    o.fillColor = {platform::Color::grey(0.1), platform::Color::grey(0.2)};
    o.label = app::citiesButtonLabel(ctx.session.maville);
    o.fontSize = 12;
    o.labelColor = {{1, 1, 1, 1}, {1, 1, 1, 1}};
    o.labelAlign = platform::TextAlign::Left;
    o.labelXOffset = 10;
    // The menu keeps the button, so a strong reference in the button's own handler would form a
    // cycle and keep both alive.
    std::weak_ptr<SideMenu> weak = weak_from_this();
    o.onRelease = [weak](const platform::ButtonEvent&) {
        auto self = weak.lock();
        if (!self) return;
        self->closeAtOnce();
        self->ctx.sys.scenes.gotoScene(app::scene::PAGE_ChoixVille, {platform::Effect::Fade, 0});
    };
    auto button = platform::newButton(ctx.sys, std::move(o));
    multivgroup_->insert(button);
    buttonCities_ = button;

    // The block pushes the menu list down by its height.
    multivgroup_->x = -1;
    placeBlocksAndList();
}

void SideMenu::relabelCitiesButton() {
    // The cast gives null when no button has been built, and the call then changes nothing. The
    // label comes from the same function as at creation, so both read alike.
    if (auto button = std::dynamic_pointer_cast<platform::Button>(buttonCities_))
        button->setLabel(app::citiesButtonLabel(ctx.session.maville));
}

}  // namespace shell
