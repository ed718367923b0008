/*
 * Registers two scene names with factories that build a new page on each call; they hold the
 * context by reference, so it must outlive them.
 */
#include "screens/push/PushScreens.h"

#include "screens/push/PAGE_Parametres.h"
#include "screens/push/PAGE_Push.h"

namespace screens::push {

void installPushScreens(app::AppContext& ctx) {
    ctx.sys.scenes.registerScene("PAGE_Push", [&ctx] { return std::make_unique<PAGE_Push>(ctx); });
    ctx.sys.scenes.registerScene("PAGE_Parametres",
                                 [&ctx] { return std::make_unique<PAGE_Parametres>(ctx); });
}

}  // namespace screens::push
