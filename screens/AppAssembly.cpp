#include "screens/AppAssembly.h"

#include "app/push/PushMessages.h"
#include "screens/ScreenTable.h"
#include "screens/catalogue/Basket.h"
#include "shell/launch/Splash.h"
#include "shell/sidemenu/SideMenu.h"

namespace screens {

void assembleApp(app::AppContext& ctx) {
    // Every screen of the table, by name.
    useScreenTable(ctx);
    for (const app::ScreenRow& row : ctx.screenTable.rows()) registerScreen(ctx, row);
    // The modules behind the ports, one line each.
    shell::installSplash(ctx);
    installBasket(ctx);
    shell::installSideMenu(ctx);
    app::installPush(ctx);
}

}  // namespace screens
