#pragma once

#include <functional>
#include <optional>
#include <string>

namespace app {

// Calls between modules built apart: the start-up and the content sync reach the side menu, the
// basket and push through these, which each module fills when it is installed (see Wiring). A call
// whose module is not installed does nothing.
struct AppHooks {
    // Side menu (built once beneath the scene stage, with its search bar and field).
    std::function<void()> buildSideMenu;
    std::function<void()> reloadmenubtns;
    std::function<void(const std::string& pageAdress)> removemenubtn;
    // Appends one plain row (50 high, the menu's row colours) to the menu list and draws the list
    // again, so that each row shows the `btnmenu` entry of its position.
    std::function<void()> appendMenuRow;
    // Fills the city block with the city button and places the menu list just below the block.
    std::function<void()> addcitiesbtns;
    std::function<void()> startMenuIconAnimation;
    std::function<void()> createHiderMenu;
    // The per-frame listener that runs a pending menu search once more.
    std::function<void()> researchLastRequest;
    // Attach and detach the side menu's drag handler `switchmenu` on the scene stage (a screen
    // attaches it when its show completes and detaches it as its hide begins).
    std::function<void()> addSwitchmenu;
    std::function<void()> removeSwitchmenu;

    // Opens or closes the side menu (the menu button's press).
    std::function<void()> action_btnMenu;

    // Home screen: starts and stops its per-frame placement of the search fields
    // (`ecouteursearchfield`); the account overlays stop it while they are shown.
    std::function<void()> installEcouteursearchfield;
    std::function<void()> removeEcouteursearchfield;

    // Basket.
    std::function<void()> createPanier;
    std::function<void(std::optional<int> count)> updateBtnPanier;
    std::function<void(const std::string& address)> getDataPanier;

    // Account: the themes screen's grid of theme buttons, drawn from globals.decodedData.
    std::function<void()> showButtons;

    // Push messages: the listener, the launch message, the token registration timer.
    std::function<void()> startPush;

    template <class... A>
    static void call(const std::function<void(A...)>& fn, A... args) {
        if (fn) fn(args...);
    }
};

}  // namespace app
