#pragma once

// The real app's basket on the app harness: stand-ins beneath the overlay, the start-up's basket
// preload, and the edition site's side of the web views.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scene/SceneNames.h"
#include "platform/data/Encoding.h"
#include "shell/basket/BasketSite.h"
#include "tests/support/AppHarness.h"
#include "tests/support/AppParts.h"
#include "tests/support/PortCalls.h"

namespace baskettest {

// The start-up's neutral summary: an empty basket.
inline constexpr const char* kEmptySummary =
    "eyJjb2RlIjoyMDAsIm1lc3NhZ2UiOiJNYWogbWluaSBwYW5pZXIiLCJuYlByb2QiOm51bGwsInR5cGVQYW5pZXIiOm51bGx9";

inline platform::HeadlessOptions device(const std::string& platformName = "Android", int apiLevel = 30) {
    return apptest::device(platformName, platformName == "Android" ? apiLevel : 0);
}

// The basket's helpers on the app harness.
class BasketApp : public apptest::AppHarness {
  public:
    explicit BasketApp(platform::HeadlessOptions options = device()) : AppHarness(std::move(options)) {
        assemble();
        standIns({"PAGE_Accueil", "PAGE_Catalogue_Fiche", "PAGE_Commerces"});
        // Every status refresh the app starts, in order, before it runs.
        porttest::BasketCalls& basket = porttest::watchBasket(ctx);
        basket.read = [this, inner = basket.inner](const std::string& address) {
            statusReads.push_back(address);
            inner->getDataPanier(address);
        };
    }

    // What the start-up does 3 s after the gate opens.
    void preload() {
        host.scenes.loadScene(app::scene::PAGE_WebviewPanier, false,
                              platform::Params{{"theTitle", "Mon Panier"}});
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
    bool overlayShown() const { return host.scenes.overlayName() == app::scene::PAGE_WebviewPanier; }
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

    std::vector<std::string> statusReads;
};

}  // namespace baskettest
