/*
 * Shows the fixed offline texts in a native alert with one button.
 */
#include "app/kit/OfflineAlert.h"

namespace app {

void showOfflineAlert(AppContext& ctx) {
    ctx.sys.native.showAlert(kOfflineTitle, kOfflineMessage, {"ok"});
}

}  // namespace app
