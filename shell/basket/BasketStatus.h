#pragma once

// The basket as the app follows it: the status read in a web view the user never sees, the dimming
// of the product page's order buttons by the basket's kind, and the opening of a basket page in the
// basket overlay.

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/ports/BasketPort.h"
#include "platform/core/Life.h"
#include "platform/native/NativeView.h"

namespace shell {

// The status reader of the basket module: it owns the hidden web view (`webViewDataPanier`) and the
// order buttons the product page registers (`cmdLivrBtn`, `cmdCcBtn`).
class BasketStatus {
  public:
    explicit BasketStatus(app::AppContext& ctx) : ctx_(ctx) {}

    // Loads the status page at `address` in a hidden web view (100 by 100 at (-1000, -1000); the
    // view of an earlier call is removed first) and reads the BasketSummary of every address the
    // view is about to load, its first one included, when that address lies on the edition's site:
    // each such summary goes to the basket button (the basket port's updateBtnPanier), into
    // `nbProdPanier` and `typePanier`, and to manageActivationPanierBtns. Any other address, and a
    // page that fails, changes nothing.
    void getDataPanier(const std::string& address);

    // Sets the opacity of the registered order buttons from `typePanier`: the delivery button at
    // 0.5 while a click-and-collect basket is open, the click-and-collect button at 0.5 while a
    // delivery basket is open, each at 1 otherwise. A button whose `noqtt` is true (out of stock) is
    // left alone; none is enabled or disabled here.
    void manageActivationPanierBtns();

    void setOrderButtons(std::optional<app::OrderButton> livraison,
                         std::optional<app::OrderButton> clickAndCollect);
    const std::optional<app::OrderButton>& cmdLivrBtn() const { return cmdLivrBtn_; }
    const std::optional<app::OrderButton>& cmdCcBtn() const { return cmdCcBtn_; }
    const std::shared_ptr<platform::WebView>& webViewDataPanier() const { return webViewDataPanier_; }

  private:
    void readStatus(const platform::WebEvent& event);

    app::AppContext& ctx_;
    std::shared_ptr<platform::WebView> webViewDataPanier_;
    std::optional<app::OrderButton> cmdLivrBtn_, cmdCcBtn_;
    platform::LifeToken life_;
};

// Opens the basket overlay on a basket page of the site, at once and modal, with the title
// "Mon Panier"; the overlay's scene is removed first, so that it is built afresh on that address.
void sendRequestPanier(app::AppContext& ctx, const std::string& address);

}  // namespace shell
