#pragma once

#include "app/AppContext.h"

namespace app {

// Registers the city choice `PAGE_ChoixVille` (with the town change its picks run) and the other
// editions page `PAGE_AutresVilles`.
void installCityChoice(AppContext& ctx);

}  // namespace app
