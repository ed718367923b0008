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
    // It runs on the frames where a field is not where it belongs (the stage moved, the menu opened
    // or closed, a screen parked the field, the app finished loading...).
    listener_ = ctx_.sys.loop.addFrameListener([this](double) { ecouteursearchfield(); }, life_.watch(),
                                               [this] { return !fieldsInPlace(); });
}

void SearchFieldKeeper::remove() {
    if (!listener_) return;
    ctx_.sys.loop.removeFrameListener(listener_);
    listener_ = 0;
}

bool SearchFieldKeeper::placing() const {
    return ctx_.session.appisloaded && ctx_.session.isPush == 0;
}

SearchFieldKeeper::Place SearchFieldKeeper::homeFieldPlace() const {
    const auto& home = searchfieldaccueil_;
    if (!home || home->isRemoved()) return {};
    if (placing()) {
        const double stageX = ctx_.sys.scenes.stageGroup().x;
        return {ctx_.ports.sideMenu->isOpen() ? kOffScreen : kFieldX + stageX, fieldY()};
    }
    if (ctx_.session.isPush == 1) return {kOffScreen, std::nullopt};
    return {};
}

bool SearchFieldKeeper::fieldsInPlace() const {
    const Place at = homeFieldPlace();
    if (at.x && searchfieldaccueil_->x != *at.x) return false;
    if (at.y && searchfieldaccueil_->y != *at.y) return false;
    return !placing() || ctx_.ports.sideMenu->searchFieldWithStage();
}

void SearchFieldKeeper::ecouteursearchfield() {
    const Place at = homeFieldPlace();
    if (at.x) searchfieldaccueil_->x = *at.x;
    if (at.y) searchfieldaccueil_->y = *at.y;
    if (placing()) ctx_.ports.sideMenu->keepSearchFieldWithStage();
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
