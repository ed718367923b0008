#pragma once

// The real app's basket on a headless host: the assembled app, a plain screen to stand beneath the
// overlay, the start-up's basket preload, and the edition site's side of the web views.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/data/Encoding.h"
#include "platform/headless/HeadlessHost.h"
#include "screens/AppAssembly.h"
#include "shell/basket/BasketSite.h"
#include "shell/kit/PageFrame.h"
#include "tests/support/AppParts.h"
#include "tests/support/PortCalls.h"

namespace baskettest {

// The start-up's neutral summary: an empty basket.
inline constexpr const char* kEmptySummary =
    "eyJjb2RlIjoyMDAsIm1lc3NhZ2UiOiJNYWogbWluaSBwYW5pZXIiLCJuYlByb2QiOm51bGwsInR5cGVQYW5pZXIiOm51bGx9";

// A screen with a white page and its name, standing in for the screens the overlay opens over.
struct PlainScreen : platform::Scene {
    explicit PlainScreen(app::AppContext& c) : ctx(c) {}
    void create(platform::Group& view, const platform::Params&) override {
        view.insert(shell::createbackground(ctx));
        auto title = std::make_shared<platform::Text>(platform::TextOptions{.text = name(), .fontSize = 12});
        title->x = ctx.globals.W / 2;
        title->y = 120;
        title->setFillColor(platform::Color::grey(0.2));
        view.insert(title);
    }
    app::AppContext& ctx;
};

inline platform::HeadlessOptions device(const std::string& platformName = "Android", int apiLevel = 30) {
    platform::HeadlessOptions o;
    o.platformName = platformName;
    o.apiLevel = platformName == "Android" ? apiLevel : 0;
    return o;
}

class BasketHarness {
  public:
    explicit BasketHarness(platform::HeadlessOptions options = device())
        : host(std::move(options)), ctx(host.platform()) {
        screens::assembleApp(ctx);
        for (const char* name : {"PAGE_Accueil", "PAGE_Catalogue_Fiche", "PAGE_Commerces"}) {
            host.scenes.registerScene(name, [this] { return std::make_unique<PlainScreen>(ctx); });
        }
        // Every status refresh the app starts, in order, before it runs.
        porttest::BasketCalls& basket = porttest::watchBasket(ctx);
        basket.read = [this, inner = basket.inner](const std::string& address) {
            statusReads.push_back(address);
            inner->getDataPanier(address);
        };
    }

    void open(const std::string& scene) {
        host.scenes.gotoScene(scene, {platform::Effect::None, 0});
        host.advance(50);
    }

    // What the start-up does 3 s after the gate opens.
    void preload() {
        host.scenes.loadScene(shell::kBasketOverlay, false, platform::Params{{"theTitle", "Mon Panier"}});
        ctx.ports.basket->createPanier();
        ctx.ports.basket->updateBtnPanier(0);
        ctx.ports.basket->getDataPanier(shell::basketStatusAddress(ctx.config) + "&contenu=" + kEmptySummary);
        host.advance(100);
        statusReads.clear();
    }

    std::string site() const { return ctx.config.CitySite(); }
    // The address the status page leads to, with a summary.
    std::string statusEnd(const std::string& summaryJson) const {
        return site() +
               "ajax/majMiniPanierAppli/fin/?siteV3=1&contenu=" + platform::base64Encode(summaryJson);
    }
    static std::string summary(const std::string& nbProd, const std::string& typePanier) {
        return R"({"code":200,"message":"Maj mini panier","nbProd":)" + nbProd + R"(,"typePanier":)" +
               typePanier + "}";
    }

    // The hidden status view goes to an address, as the site leads it.
    void statusPageGoesTo(const std::string& url) {
        ASSERT_TRUE(apptest::basket(ctx).status().webViewDataPanier());
        host.natives.emitUrl(*apptest::basket(ctx).status().webViewDataPanier(), url, "other");
        host.advance(50);
    }

    std::shared_ptr<platform::WebView> overlayWeb() const { return apptest::basketWebView(ctx.sys.scenes); }
    bool overlayShown() const { return host.scenes.overlayName() == shell::kBasketOverlay; }
    bool buttonShown() const {
        return apptest::basket(ctx).button().btnPanier() &&
               host.isOnScreen(*apptest::basket(ctx).button().btnPanier());
    }
    std::string badge() const {
        return apptest::basket(ctx).button().btnPanierBadge()
                   ? apptest::basket(ctx).button().btnPanierBadge()->text()
                   : "";
    }
    // The basket button's centre and the badge's.
    platform::Point buttonCentre() const { return {ctx.globals.W - 40, ctx.globals.H - 50}; }
    platform::Point badgeCentre() const { return {ctx.globals.W - 26, ctx.globals.H - 36}; }

    platform::HeadlessHost host;
    app::AppContext ctx;
    std::vector<std::string> statusReads;
};

}  // namespace baskettest
