#include "screens/AppAssembly.h"

#include "app/city/CityChoice.h"
#include "app/push/PushMessages.h"
#include "screens/catalogue/Basket.h"
#include "screens/home/PAGE_Accueil.h"
#include "shell/overlays/OverlayScenes.h"
#include "shell/sidemenu/SideMenu.h"

namespace screens {

void assembleApp(app::AppContext& ctx) {
    // Each module adds its registration here, one line per module.
    shell::registerOverlayScenes(ctx);
    installBasket(ctx);
    shell::installSideMenu(ctx);
    home::installHome(ctx);
    app::installCityChoice(ctx);
    app::installPush(ctx);
}

}  // namespace screens
