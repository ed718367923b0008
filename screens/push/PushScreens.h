#pragma once

#include "app/AppContext.h"

namespace screens::push {

// Registers the push overlay `PAGE_Push` and the settings screen `PAGE_Parametres`.
void installPushScreens(app::AppContext& ctx);

}  // namespace screens::push
