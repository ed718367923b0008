#pragma once

#include "app/AppContext.h"

namespace screens::city {

// Registers the city choice `PAGE_ChoixVille` (with the town change its picks run) and the other
// editions page `PAGE_AutresVilles`.
void installCityChoice(app::AppContext& ctx);

}  // namespace screens::city
