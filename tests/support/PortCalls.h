#pragma once

// Stand-ins for the app's ports that hand chosen calls to the test: a call the test gives a function
// for goes to that function; every other call goes on to the module that was in place (the real one,
// or the port's null module).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"

namespace porttest {

template <class Interface>
struct Forwarding : Interface {
    explicit Forwarding(const app::Port<Interface>& port) : keep(port.module()), inner(&*port) {}
    std::shared_ptr<Interface> keep;  // the module that was installed, kept alive
    Interface* inner;
};

// A function replaces the call entirely; one that wants the real effect as well has to call inner
// itself. Calls the inner module makes on itself do not pass through here.
struct MenuCalls : Forwarding<app::SideMenuPort> {
    using Forwarding::Forwarding;
    std::function<void()> reload, append, toggle, addSwitch, removeSwitch, addUser, removeUser;
    std::function<void(const std::string&)> remove;
    std::function<bool()> open;

    void build() override { inner->build(); }
    void startListeners() override { inner->startListeners(); }
    void startIconAnimation() override { inner->startIconAnimation(); }
    void createHider() override { inner->createHider(); }
    void reloadmenubtns() override { reload ? reload() : inner->reloadmenubtns(); }
    void removemenubtn(const std::string& page) override {
        remove ? remove(page) : inner->removemenubtn(page);
    }
    void appendMenuRow() override { append ? append() : inner->appendMenuRow(); }
    void addcitiesbtns() override { inner->addcitiesbtns(); }
    void adduserbtns() override { addUser ? addUser() : inner->adduserbtns(); }
    void removeuserbtns() override { removeUser ? removeUser() : inner->removeuserbtns(); }
    void addSwitchmenu() override { addSwitch ? addSwitch() : inner->addSwitchmenu(); }
    void removeSwitchmenu() override { removeSwitch ? removeSwitch() : inner->removeSwitchmenu(); }
    // toggle and open are independent: with only toggle set, isOpen() still answers from the inner
    // module, which never saw the toggle.
    void action_btnMenu() override { toggle ? toggle() : inner->action_btnMenu(); }
    bool isOpen() const override { return open ? open() : inner->isOpen(); }
    void close() override { inner->close(); }
    void hideSearchField() override { inner->hideSearchField(); }
    void relabelCitiesButton() override { inner->relabelCitiesButton(); }
    void keepSearchFieldWithStage() override { inner->keepSearchFieldWithStage(); }
    bool searchFieldWithStage() const override { return inner->searchFieldWithStage(); }
    void takeOverSearch() override { inner->takeOverSearch(); }
    void returnToSearchResults(const std::string& requete) override { inner->returnToSearchResults(requete); }
};

struct BasketCalls : Forwarding<app::BasketPort> {
    using Forwarding::Forwarding;
    std::function<void()> create;
    std::function<void(std::optional<int>)> update;
    std::function<void(const std::string&)> read;

    void createPanier() override { create ? create() : inner->createPanier(); }
    // The optional is handed on as it came, so a test's function must expect an empty one too.
    void updateBtnPanier(std::optional<int> n) override { update ? update(n) : inner->updateBtnPanier(n); }
    void getDataPanier(const std::string& a) override { read ? read(a) : inner->getDataPanier(a); }
    void setOrderButtons(std::optional<app::OrderButton> livr, std::optional<app::OrderButton> cc) override {
        inner->setOrderButtons(std::move(livr), std::move(cc));
    }
    void manageActivationPanierBtns() override { inner->manageActivationPanierBtns(); }
};

// Puts the stand-in in front of the port's module and returns it.
template <class Calls, class Interface>
Calls& watch(app::Port<Interface>& port) {
    auto calls = std::make_shared<Calls>(port);
    port.install(calls);
    return *calls;
}

inline MenuCalls& watchMenu(app::AppContext& ctx) {
    return watch<MenuCalls>(ctx.ports.sideMenu);
}
inline BasketCalls& watchBasket(app::AppContext& ctx) {
    return watch<BasketCalls>(ctx.ports.basket);
}

}  // namespace porttest
