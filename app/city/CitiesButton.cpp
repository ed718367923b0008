/*
 * Words the city button by whether the town is the text "null".
 */
#include "app/city/CitiesButton.h"

namespace app {

std::string citiesButtonLabel(const std::string& maville) {
    return maville == "null" ? "CHOISIR UNE VILLE" : "CHANGER DE VILLE\nActuelle : " + maville;
}

}  // namespace app
