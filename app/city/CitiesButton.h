#pragma once

// The label of the side menu's city button (`buttonCities`) of a multi-town edition.

#include <string>

#include "app/AppContext.h"

namespace app {

// "CHOISIR UNE VILLE" while no town is chosen (`maville` "null"), else "CHANGER DE VILLE", a line
// break, "Actuelle : " and the town.
std::string citiesButtonLabel(const std::string& maville);

// Sets that label on `buttonCities` for the town in `maville`, when the side menu has the button.
void relabelCitiesButton(AppContext& ctx);

}  // namespace app
