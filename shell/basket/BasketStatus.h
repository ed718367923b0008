#pragma once

// The basket as the app follows it: the status read in a web view the user never sees, the dimming
// of the product page's order buttons by the basket's kind, and the opening of a basket page in the
// basket overlay.

#include <string>

#include "app/AppContext.h"

namespace shell {

// Loads the status page at `address` in a hidden web view (100 by 100 at (-1000, -1000), kept in
// `webViewDataPanier`; the view of an earlier call is removed first) and reads the BasketSummary of
// every address the view is about to load, its first one included, when that address lies on the
// edition's site: each such summary goes to the basket button (the updateBtnPanier hook), into
// `nbProdPanier` and `typePanier`, and to manageActivationPanierBtns. Any other address, and a page
// that fails, changes nothing.
void getDataPanier(app::AppContext& ctx, const std::string& address);

// Sets the opacity of the order buttons registered in `cmdLivrBtn` and `cmdCcBtn` from `typePanier`:
// the delivery button at 0.5 while a click-and-collect basket is open, the click-and-collect button
// at 0.5 while a delivery basket is open, each at 1 otherwise. A button whose `noqtt` is true (out of
// stock) is left alone; none is enabled or disabled here.
void manageActivationPanierBtns(app::AppContext& ctx);

// Opens the basket overlay on a basket page of the site, at once and modal, with the title
// "Mon Panier"; the overlay's scene is removed first, so that it is built afresh on that address.
void sendRequestPanier(app::AppContext& ctx, const std::string& address);

}  // namespace shell
