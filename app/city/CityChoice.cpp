#include "app/city/CityChoice.h"

#include <memory>

#include "app/city/PAGE_AutresVilles.h"
#include "app/city/PAGE_ChoixVille.h"

namespace app {

void installCityChoice(AppContext& ctx) {
    // The town change outlives the screen: a removed city choice does not stop the one under way.
    auto townChange = std::make_shared<TownChange>(ctx);
    ctx.sys.scenes.registerScene(
        "PAGE_ChoixVille", [&ctx, townChange] { return std::make_unique<PAGE_ChoixVille>(ctx, townChange); });
    ctx.sys.scenes.registerScene("PAGE_AutresVilles",
                                 [&ctx] { return std::make_unique<PAGE_AutresVilles>(ctx); });
}

}  // namespace app
