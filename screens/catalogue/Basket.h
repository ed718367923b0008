#pragma once

// The basket module: the floating basket button, the status read from the edition's site and the
// basket overlay `PAGE_WebviewPanier`. The start-up prepares it 3 s after the launch gate opens;
// the screens reach it through the app's basket port.

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/ports/BasketPort.h"
#include "screens/catalogue/BasketButton.h"
#include "shell/basket/BasketStatus.h"

namespace screens {

class Basket : public app::BasketPort {
  public:
    explicit Basket(app::AppContext& ctx) : button_(ctx), status_(ctx) {}

    void createPanier() override { button_.createPanier(); }
    void updateBtnPanier(std::optional<int> count) override { button_.updateBtnPanier(count); }
    void getDataPanier(const std::string& address) override { status_.getDataPanier(address); }
    void setOrderButtons(std::optional<app::OrderButton> cmdLivrBtn,
                         std::optional<app::OrderButton> cmdCcBtn) override {
        status_.setOrderButtons(std::move(cmdLivrBtn), std::move(cmdCcBtn));
    }
    void manageActivationPanierBtns() override { status_.manageActivationPanierBtns(); }

    const BasketButton& button() const { return button_; }
    const shell::BasketStatus& status() const { return status_; }

  private:
    BasketButton button_;
    shell::BasketStatus status_;
};

// Installs the module in the app's basket port.
void installBasket(app::AppContext& ctx);

}  // namespace screens
