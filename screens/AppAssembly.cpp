#include "screens/AppAssembly.h"

#include "app/push/PushMessages.h"
#include "screens/catalogue/Basket.h"
#include "screens/city/CityChoice.h"
#include "screens/home/PAGE_Accueil.h"
#include "screens/push/PushScreens.h"
#include "shell/launch/Splash.h"
#include "shell/overlays/OverlayScenes.h"
#include "shell/sidemenu/SideMenu.h"

namespace screens {

void assembleApp(app::AppContext& ctx) {
    // Each module adds its registration here, one line per module.
    shell::registerOverlayScenes(ctx);
    shell::installSplash(ctx);
    installBasket(ctx);
    shell::installSideMenu(ctx);
    home::installHome(ctx);
    city::installCityChoice(ctx);
    push::installPushScreens(ctx);
    app::installPush(ctx);
}

}  // namespace screens
