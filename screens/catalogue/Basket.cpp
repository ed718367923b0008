#include "screens/catalogue/Basket.h"

#include "screens/catalogue/BasketButton.h"
#include "screens/catalogue/PAGE_WebviewPanier.h"
#include "shell/basket/BasketSite.h"
#include "shell/basket/BasketStatus.h"

namespace screens {

void installBasket(app::AppContext& ctx) {
    ctx.sys.scenes.registerScene(shell::kBasketOverlay,
                                 [&ctx] { return std::make_unique<PAGE_WebviewPanier>(ctx); });
    ctx.hooks.createPanier = [&ctx] { createPanier(ctx); };
    ctx.hooks.updateBtnPanier = [&ctx](std::optional<int> count) { updateBtnPanier(ctx, count); };
    ctx.hooks.getDataPanier = [&ctx](const std::string& address) { shell::getDataPanier(ctx, address); };
}

}  // namespace screens
