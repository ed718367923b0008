#pragma once

// The ports of the app context: one per module of a higher layer that the lower ones call.

#include "app/ports/BasketPort.h"
#include "app/ports/HomePort.h"
#include "app/ports/Port.h"
#include "app/ports/PushPort.h"
#include "app/ports/SideMenuPort.h"
#include "app/ports/SplashPort.h"

namespace app {

struct Ports {
    explicit Ports(const AppContext& ctx)
        : sideMenu(std::make_unique<NullSideMenu>(ctx)),
          basket(std::make_unique<NullBasket>(ctx)),
          push(std::make_unique<NullPush>(ctx)),
          splash(std::make_unique<NullSplash>(ctx)),
          home(std::make_unique<NullHome>(ctx)) {}

    Port<SideMenuPort> sideMenu;
    Port<BasketPort> basket;
    Port<PushPort> push;
    Port<SplashPort> splash;
    Port<HomePort> home;
};

}  // namespace app
