#include "screens/home/HomeSearchField.h"

#include "shell/kit/Header.h"

namespace screens::home {

namespace {

constexpr double kOffScreen = -5000;
constexpr double kParked = -1000;

}  // namespace

double SearchFieldKeeper::fieldY() const {
    return shell::statusBarHeight(ctx_) + 75;
}

std::shared_ptr<platform::TextField> SearchFieldKeeper::createField() {
    const bool android = ctx_.sys.device.isAndroid();
    auto field = ctx_.sys.native.newTextField(kParked, fieldY(), 275, android ? 40 : 30);
    field->anchorX = 0;  // x is the left edge, right of the magnifier's separator
    field->fontSize = android ? 14 : 18;
    field->placeholder = ctx_.glob.hintText;
    field->hasBackground = false;
    field->textColor = platform::Color::grey(0.4);
    field->setListener([this, watch = life_.watch()](const platform::TextFieldEvent& e) {
        if (watch.alive() && e.phase == platform::TextFieldPhase::Began) handOver();
    });
    removeField();
    ctx_.glob.searchfieldaccueil = field;
    return field;
}

void SearchFieldKeeper::removeField() {
    if (auto& field = ctx_.glob.searchfieldaccueil) {
        field->removeSelf();
        field.reset();
    }
}

void SearchFieldKeeper::install() {
    if (listener_) return;
    listener_ = ctx_.sys.loop.addFrameListener([this](double) { ecouteursearchfield(); }, life_.watch());
}

void SearchFieldKeeper::remove() {
    if (!listener_) return;
    ctx_.sys.loop.removeFrameListener(listener_);
    listener_ = 0;
}

void SearchFieldKeeper::ecouteursearchfield() {
    auto& glob = ctx_.glob;
    const double stageX = ctx_.sys.scenes.stageGroup().x;
    const bool placing = glob.appisloaded && glob.isPush == 0;
    if (auto& home = glob.searchfieldaccueil; home && !home->isRemoved()) {
        if (placing) {
            home->x = glob.menuIsOpen ? kOffScreen : kFieldX + stageX;
            home->y = fieldY();
        }
        if (glob.isPush == 1) home->x = kOffScreen;
    }
    if (auto& menu = glob.searchfieldmenu; menu && !menu->isRemoved() && placing) {
        if (stageX > ctx_.globals.W) {
            menu->x = kFieldX;
        } else if (stageX == 0) {
            menu->x = kParked;
        }
    }
}

void SearchFieldKeeper::handOver() {
    auto& glob = ctx_.glob;
    if (glob.hidermenu) {
        glob.hidermenu->alpha = 1;
        glob.hidermenu->isVisible = true;
    }
    ctx_.sys.scenes.stageGroup().x = ctx_.globals.W + 5;
    if (auto& home = glob.searchfieldaccueil) {
        home->x = kParked;
        home->y = kParked;
    }
    if (auto& menu = glob.searchfieldmenu; menu && !menu->isRemoved()) {
        menu->x = kFieldX;
        menu->y = fieldY();
        ctx_.sys.native.setKeyboardFocus(menu.get());
    }
}

}  // namespace screens::home
