#pragma once

// The basket as the start-up and the screens reach it (screens/catalogue implements it): the
// floating basket button and the status read from the edition's site.

#include <optional>
#include <string>

#include "platform/display/DisplayObject.h"

namespace app {

// An order button of the product page (`cmdLivrBtn`, `cmdCcBtn`), which the basket dims while a
// basket of the other kind is open; `noqtt`: out of stock, left alone.
struct OrderButton {
    platform::ObjectRef button;
    bool noqtt = false;
};

struct AppContext;

class BasketPort {
  public:
    virtual ~BasketPort() = default;

    // Makes the floating basket button once, hidden.
    virtual void createPanier() = 0;
    // The button's badge shows the count; the button is shown while the count is above 0.
    virtual void updateBtnPanier(std::optional<int> count) = 0;
    // Reads the basket status from the site's page at `address`, in a web view the user never sees.
    virtual void getDataPanier(const std::string& address) = 0;
    // The product page registers its order buttons (none: a page without them).
    virtual void setOrderButtons(std::optional<OrderButton> cmdLivrBtn,
                                 std::optional<OrderButton> cmdCcBtn) = 0;
    // Dims the registered order buttons by the basket kind the site reported last.
    virtual void manageActivationPanierBtns() = 0;
};

class NullBasket : public BasketPort {
  public:
    explicit NullBasket(const AppContext& ctx) : ctx_(ctx) {}
    void createPanier() override;
    void updateBtnPanier(std::optional<int> count) override;
    void getDataPanier(const std::string& address) override;
    void setOrderButtons(std::optional<OrderButton> cmdLivrBtn, std::optional<OrderButton> cmdCcBtn) override;
    void manageActivationPanierBtns() override;

  protected:
    void report(const char* call) const;
    const AppContext& ctx_;
};

}  // namespace app
