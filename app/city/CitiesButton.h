#pragma once

// The label of the side menu's city button (`buttonCities`) of a multi-town edition: one rule for
// the side menu, which draws the button, and the town change, which has it relabelled.

#include <string>

namespace app {

// "CHOISIR UNE VILLE" while no town is chosen (`maville` "null"), else "CHANGER DE VILLE", a line
// break, "Actuelle : " and the town.
std::string citiesButtonLabel(const std::string& maville);

}  // namespace app
