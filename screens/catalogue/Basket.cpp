/*
 * Creates the basket module and hands it to the app's port.
 */
#include "screens/catalogue/Basket.h"

namespace screens {

void installBasket(app::AppContext& ctx) {
    ctx.ports.basket.install(std::make_shared<Basket>(ctx));
}

}  // namespace screens
