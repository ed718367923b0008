/*
 * Follows the basket through the addresses a hidden web view is about to load. getDataPanier
 * starts the load, readStatus takes the summary out of an accepted address, and the result goes to
 * the basket port, the session and the registered order buttons. The session's basket kind is the
 * state that links reading and dimming.
 */
#include "shell/basket/BasketStatus.h"

#include "app/scene/SceneNames.h"
#include "app/scene/WebPageParams.h"
#include "shell/basket/BasketSite.h"
#include "shell/basket/BasketSummary.h"

namespace shell {

namespace {

void dim(const std::optional<app::OrderButton>& button, bool otherKindOpen) {
    if (!button || button->noqtt || !button->button) return;
    button->button->alpha = otherKindOpen ? 0.5 : 1;
}

}  // namespace

void BasketStatus::readStatus(const platform::WebEvent& event) {
    // Only addresses about to load carry a new summary; the end of a load repeats one of them.
    if (event.isError() || event.type == "loaded") return;
    if (!isOnCitySite(ctx_.config, event.url)) return;
    const auto summary = basketSummaryIn(event.url);
    if (!summary) return;
    ctx_.ports.basket->updateBtnPanier(summary->nbProd);
    ctx_.session.nbProdPanier = summary->nbProd;
    // Stored before the buttons are updated, because manageActivationPanierBtns reads the kind
    // from the session.
    ctx_.session.typePanier = summary->typePanier;
    manageActivationPanierBtns();
}

void BasketStatus::getDataPanier(const std::string& address) {
    if (webViewDataPanier_) {
        webViewDataPanier_->removeSelf();
        webViewDataPanier_.reset();
    }
    auto view = ctx_.sys.native.newWebView(-1000, -1000, 100, 100);
    // The listener is set before the request, so the first address is seen too, and it checks the
    // life token before using this object.
    view->setListener([this, alive = life_.watch()](const platform::WebEvent& event) {
        if (alive.alive()) readStatus(event);
    });
    webViewDataPanier_ = view;
    view->request(address);
}

void BasketStatus::manageActivationPanierBtns() {
    // Without a known kind the text is empty and matches neither constant, so both buttons return
    // to full opacity.
    const std::string kind = ctx_.session.typePanier.value_or("");
    dim(cmdLivrBtn_, kind == kCollectBasket);
    dim(cmdCcBtn_, kind == kDeliveryBasket);
}

// Only stores the buttons; their opacity changes at the next manageActivationPanierBtns call.
void BasketStatus::setOrderButtons(std::optional<app::OrderButton> livraison,
                                   std::optional<app::OrderButton> clickAndCollect) {
    cmdLivrBtn_ = std::move(livraison);
    cmdCcBtn_ = std::move(clickAndCollect);
}

void sendRequestPanier(app::AppContext& ctx, const std::string& address) {
    auto& scenes = ctx.sys.scenes;
    scenes.removeScene(app::scene::PAGE_WebviewPanier);
    platform::OverlayOptions options;
    options.isModal = true;
    options.effect = platform::Effect::None;
    options.time = 0;
    options.params = app::WebPageParams{address, kBasketTitle}.toParams();
    scenes.showOverlay(app::scene::PAGE_WebviewPanier, std::move(options));
}

}  // namespace shell
