#include "screens/catalogue/Basket.h"

#include "screens/catalogue/PAGE_WebviewPanier.h"
#include "shell/basket/BasketSite.h"

namespace screens {

void installBasket(app::AppContext& ctx) {
    ctx.sys.scenes.registerScene(shell::kBasketOverlay,
                                 [&ctx] { return std::make_unique<PAGE_WebviewPanier>(ctx); });
    ctx.ports.basket.install(std::make_shared<Basket>(ctx));
}

}  // namespace screens
