#include "screens/city/CityChoice.h"

#include <memory>

#include "screens/city/PAGE_AutresVilles.h"
#include "screens/city/PAGE_ChoixVille.h"

namespace screens::city {

void installCityChoice(app::AppContext& ctx) {
    // The town change outlives the screen: a removed city choice does not stop the one under way.
    auto townChange = std::make_shared<app::TownChange>(ctx);
    ctx.sys.scenes.registerScene(
        "PAGE_ChoixVille", [&ctx, townChange] { return std::make_unique<PAGE_ChoixVille>(ctx, townChange); });
    ctx.sys.scenes.registerScene("PAGE_AutresVilles",
                                 [&ctx] { return std::make_unique<PAGE_AutresVilles>(ctx); });
}

}  // namespace screens::city
