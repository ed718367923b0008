#include "app/city/CitiesButton.h"

#include "platform/widget/Button.h"

namespace app {

std::string citiesButtonLabel(const std::string& maville) {
    return maville == "null" ? "CHOISIR UNE VILLE" : "CHANGER DE VILLE\nActuelle : " + maville;
}

void relabelCitiesButton(AppContext& ctx) {
    if (auto button = std::dynamic_pointer_cast<platform::Button>(ctx.glob.buttonCities))
        button->setLabel(citiesButtonLabel(ctx.glob.maville));
}

}  // namespace app
