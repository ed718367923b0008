#include "screens/AppAssembly.h"

namespace screens {

void assembleApp(app::AppContext& ctx) {
    (void)ctx;
    // Each module adds its registration here, one line per module.
}

}  // namespace screens
