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
    field->placeholder = ctx_.config.hintText;
    field->hasBackground = false;
    field->textColor = platform::Color::grey(0.4);
    field->setListener([this, watch = life_.watch()](const platform::TextFieldEvent& e) {
        if (watch.alive() && e.phase == platform::TextFieldPhase::Began) handOver();
    });
    removeField();
    searchfieldaccueil_ = field;
    return field;
}

void SearchFieldKeeper::removeField() {
    if (auto& field = searchfieldaccueil_) {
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
    const app::Session& session = ctx_.session;
    const double stageX = ctx_.sys.scenes.stageGroup().x;
    const bool placing = session.appisloaded && session.isPush == 0;
    if (auto& home = searchfieldaccueil_; home && !home->isRemoved()) {
        if (placing) {
            home->x = ctx_.ports.sideMenu->isOpen() ? kOffScreen : kFieldX + stageX;
            home->y = fieldY();
        }
        if (session.isPush == 1) home->x = kOffScreen;
    }
    if (placing) ctx_.ports.sideMenu->keepSearchFieldWithStage();
}

void SearchFieldKeeper::handOver() {
    // The side menu's search takes the screen and the typing; this field goes out of the way.
    ctx_.ports.sideMenu->takeOverSearch();
    hideSearchField();
}

void SearchFieldKeeper::hideSearchField() {
    if (auto& home = searchfieldaccueil_) {
        home->x = kParked;
        home->y = kParked;
    }
}

}  // namespace screens::home
