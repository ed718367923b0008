#include "shell/basket/BasketStatus.h"

#include "shell/basket/BasketSite.h"
#include "shell/basket/BasketSummary.h"

namespace shell {

namespace {

void readStatus(app::AppContext& ctx, const platform::WebEvent& event) {
    // Only addresses about to load carry a new summary; the end of a load repeats one of them.
    if (event.isError() || event.type == "loaded") return;
    if (!isOnCitySite(ctx.glob, event.url)) return;
    const auto summary = basketSummaryIn(event.url);
    if (!summary) return;
    ctx.ports.basket->updateBtnPanier(summary->nbProd);
    ctx.glob.nbProdPanier = summary->nbProd;
    ctx.glob.typePanier = summary->typePanier;
    manageActivationPanierBtns(ctx);
}

void dim(app::EditionSettings::OrderButton* button, bool otherKindOpen) {
    if (!button || button->noqtt || !button->button) return;
    button->button->alpha = otherKindOpen ? 0.5 : 1;
}

}  // namespace

void getDataPanier(app::AppContext& ctx, const std::string& address) {
    auto& glob = ctx.glob;
    if (glob.webViewDataPanier) {
        glob.webViewDataPanier->removeSelf();
        glob.webViewDataPanier.reset();
    }
    auto view = ctx.sys.native.newWebView(-1000, -1000, 100, 100);
    view->setListener([&ctx](const platform::WebEvent& event) { readStatus(ctx, event); });
    glob.webViewDataPanier = view;
    view->request(address);
}

void manageActivationPanierBtns(app::AppContext& ctx) {
    auto& glob = ctx.glob;
    const std::string kind = glob.typePanier.value_or("");
    dim(glob.cmdLivrBtn ? &*glob.cmdLivrBtn : nullptr, kind == kCollectBasket);
    dim(glob.cmdCcBtn ? &*glob.cmdCcBtn : nullptr, kind == kDeliveryBasket);
}

void sendRequestPanier(app::AppContext& ctx, const std::string& address) {
    auto& scenes = ctx.sys.scenes;
    scenes.removeScene(kBasketOverlay);
    platform::OverlayOptions options;
    options.isModal = true;
    options.effect = platform::Effect::None;
    options.time = 0;
    options.params = platform::Params{{"theURL", address}, {"theTitle", kBasketTitle}};
    scenes.showOverlay(kBasketOverlay, std::move(options));
}

}  // namespace shell
