#pragma once

// What the app assembly installed, reached the way the tests look at it: the side menu, the basket,
// the home screen and the web views the screens own.

#include <memory>
#include <string>

#include "app/AppContext.h"
#include "platform/scene/SceneManager.h"
#include "screens/catalogue/Basket.h"
#include "screens/catalogue/PAGE_WebviewPanier.h"
#include "screens/city/PAGE_AutresVilles.h"
#include "screens/home/HomeSearchField.h"
#include "screens/home/PAGE_Accueil.h"
#include "shell/overlays/PAGE_Commerces_Map.h"
#include "shell/overlays/WebPageOverlay.h"
#include "shell/sidemenu/SideMenu.h"
#include "tests/support/PortCalls.h"

namespace apptest {

// The module a port holds, through a stand-in of the tests put in front of it.
template <class Module, class Interface>
Module* installed(const app::Port<Interface>& port) {
    if (auto* module = dynamic_cast<Module*>(port.module().get())) return module;
    if (auto* calls = dynamic_cast<porttest::Forwarding<Interface>*>(port.module().get()))
        return dynamic_cast<Module*>(calls->keep.get());
    return nullptr;
}

inline shell::SideMenu& sideMenu(const app::AppContext& ctx) {
    return *installed<shell::SideMenu>(ctx.ports.sideMenu);
}
inline screens::Basket& basket(const app::AppContext& ctx) {
    return *installed<screens::Basket>(ctx.ports.basket);
}
// The home screen's search field (`searchfieldaccueil`); null while the screen has none.
inline std::shared_ptr<platform::TextField> homeField(const app::AppContext& ctx) {
    auto* keeper = installed<screens::home::SearchFieldKeeper>(ctx.ports.home);
    return keeper ? keeper->field() : nullptr;
}

// A scene by name, as its own type; null when it is not held or of another type.
template <class S>
S* scene(const platform::SceneManager& scenes, const std::string& name) {
    return dynamic_cast<S*>(scenes.getScene(name));
}
inline screens::home::PAGE_Accueil* homeScreen(const platform::SceneManager& scenes) {
    return scene<screens::home::PAGE_Accueil>(scenes, "PAGE_Accueil");
}
inline const shell::UnreadBadge& tileBadge(const platform::SceneManager& scenes, app::SlotKind kind,
                                           const std::string& suffix) {
    static const shell::UnreadBadge kNone;
    auto* home = homeScreen(scenes);
    const shell::UnreadBadge* badge = home ? home->tileBadge(kind, suffix) : nullptr;
    return badge ? *badge : kNone;
}
inline const shell::UnreadBadge& menuBadge(const app::AppContext& ctx, app::SlotKind kind,
                                           const std::string& suffix) {
    static const shell::UnreadBadge kNone;
    const shell::UnreadBadge* badge = sideMenu(ctx).menuBadge(kind, suffix);
    return badge ? *badge : kNone;
}

// The web views of the screens that own one (null while it has none).
template <class S, class View>
std::shared_ptr<View> viewOf(const platform::SceneManager& scenes, const std::string& name,
                             const std::shared_ptr<View>& (S::*get)() const) {
    auto* s = scene<S>(scenes, name);
    return s ? (s->*get)() : nullptr;
}
// `mywebviewPanier`
inline std::shared_ptr<platform::WebView> basketWebView(const platform::SceneManager& scenes) {
    return viewOf(scenes, "PAGE_WebviewPanier", &screens::PAGE_WebviewPanier::webView);
}
// `mywebviewExternWebsite`, of the web page overlay that names
inline std::shared_ptr<platform::WebView> pageWebView(const platform::SceneManager& scenes,
                                                      const std::string& name = "PAGE_ExternWebsite") {
    return viewOf(scenes, name, &shell::WebPageOverlay::webView);
}
// `mywebview` of the other editions page
inline std::shared_ptr<platform::WebView> otherEditionsWebView(const platform::SceneManager& scenes) {
    return viewOf(scenes, "PAGE_AutresVilles", &screens::city::PAGE_AutresVilles::webView);
}
// `mapCommerce`
inline std::shared_ptr<platform::NativeView> mapView(const platform::SceneManager& scenes) {
    return viewOf(scenes, "PAGE_Commerces_Map", &shell::PAGE_Commerces_Map::map);
}

}  // namespace apptest
