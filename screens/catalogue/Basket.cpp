#include "screens/catalogue/Basket.h"

#include "app/ports/BasketPort.h"
#include "screens/catalogue/BasketButton.h"
#include "screens/catalogue/PAGE_WebviewPanier.h"
#include "shell/basket/BasketSite.h"
#include "shell/basket/BasketStatus.h"

namespace screens {

namespace {

class BasketModule : public app::BasketPort {
  public:
    explicit BasketModule(app::AppContext& ctx) : ctx_(ctx) {}
    void createPanier() override { screens::createPanier(ctx_); }
    void updateBtnPanier(std::optional<int> count) override { screens::updateBtnPanier(ctx_, count); }
    void getDataPanier(const std::string& address) override { shell::getDataPanier(ctx_, address); }

  private:
    app::AppContext& ctx_;
};

}  // namespace

void installBasket(app::AppContext& ctx) {
    ctx.sys.scenes.registerScene(shell::kBasketOverlay,
                                 [&ctx] { return std::make_unique<PAGE_WebviewPanier>(ctx); });
    ctx.ports.basket.install(std::make_shared<BasketModule>(ctx));
}

}  // namespace screens
