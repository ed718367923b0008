// The null modules of the ports: each call is reported through the app's print.
#include <string>

#include "app/Print.h"
#include "app/ports/Ports.h"

namespace app {

// Copies both views into strings before joining them, so they need to last only for the call.
// "basket" and "createPanier" give "basket: createPanier called before the module was installed".
void reportUninstalledCall(const AppContext& ctx, std::string_view port, std::string_view call) {
    print(ctx, std::string(port) + ": " + std::string(call) + " called before the module was installed");
}

// Callers pass the method's name as a literal, so renaming a method means changing its text too.
void NullSideMenu::report(const char* call) const {
    reportUninstalledCall(ctx_, "side menu", call);
}
void NullSideMenu::build() {
    report("build");
}
void NullSideMenu::startListeners() {
    report("startListeners");
}
void NullSideMenu::startIconAnimation() {
    report("startIconAnimation");
}
void NullSideMenu::createHider() {
    report("createHider");
}
void NullSideMenu::reloadmenubtns() {
    report("reloadmenubtns");
}
// The argument is left out of the message, so calls for different pages print the same line.
void NullSideMenu::removemenubtn(const std::string&) {
    report("removemenubtn");
}
void NullSideMenu::appendMenuRow() {
    report("appendMenuRow");
}
void NullSideMenu::addcitiesbtns() {
    report("addcitiesbtns");
}
void NullSideMenu::adduserbtns() {
    report("adduserbtns");
}
void NullSideMenu::removeuserbtns() {
    report("removeuserbtns");
}
void NullSideMenu::addSwitchmenu() {
    report("addSwitchmenu");
}
void NullSideMenu::removeSwitchmenu() {
    report("removeSwitchmenu");
}
void NullSideMenu::action_btnMenu() {
    report("action_btnMenu");
}
// Answers without a report: to a caller, a menu that is not installed is simply closed.
bool NullSideMenu::isOpen() const {
    return false;
}
void NullSideMenu::close() {
    report("close");
}
void NullSideMenu::hideSearchField() {
    report("hideSearchField");
}
void NullSideMenu::relabelCitiesButton() {
    report("relabelCitiesButton");
}
// The null searchFieldWithStage answers true, so a keeper that asks it first does not print this
// line on every frame.
void NullSideMenu::keepSearchFieldWithStage() {
    report("keepSearchFieldWithStage");
}
void NullSideMenu::takeOverSearch() {
    report("takeOverSearch");
}
void NullSideMenu::returnToSearchResults(const std::string&) {
    report("returnToSearchResults");
}

void NullBasket::report(const char* call) const {
    reportUninstalledCall(ctx_, "basket", call);
}
void NullBasket::createPanier() {
    report("createPanier");
}
// An absent count and a number end in the same report.
void NullBasket::updateBtnPanier(std::optional<int>) {
    report("updateBtnPanier");
}
void NullBasket::getDataPanier(const std::string&) {
    report("getDataPanier");
}
// The buttons are dropped on return. A basket installed later does not learn of them until the
// page registers them again.
void NullBasket::setOrderButtons(std::optional<OrderButton>, std::optional<OrderButton>) {
    report("setOrderButtons");
}
void NullBasket::manageActivationPanierBtns() {
    report("manageActivationPanierBtns");
}

// Port::install does not replay earlier calls, so a start that lands here leaves the listener and
// the device registration undone until start is called on the real module.
void NullPush::start() {
    reportUninstalledCall(ctx_, "push", "start");
}

void NullSplash::report(const char* call) const {
    reportUninstalledCall(ctx_, "splash", call);
}
void NullSplash::draw() {
    report("draw");
}
void NullSplash::tearDown() {
    report("tearDown");
}

// Uses the context only when a call comes in; the constructor just stores the reference, which
// must stay valid as long as this object.
void NullHome::report(const char* call) const {
    reportUninstalledCall(ctx_, "home", call);
}
void NullHome::installEcouteursearchfield() {
    report("installEcouteursearchfield");
}
void NullHome::removeEcouteursearchfield() {
    report("removeEcouteursearchfield");
}
void NullHome::hideSearchField() {
    report("hideSearchField");
}

}  // namespace app
