/*
 * Chooses the scene and parameters for a tap on a deal, and the scene the list goes back to.
 */
#include "screens/deals/DealListTap.h"

#include "app/scene/DealParams.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"

namespace screens::deals {

DealTap planDealTap(const DealRow& deal) {
    // The comparison is on text, so an empty `promo` leads to the product page as well.
    if (deal.promo == "0")
        return {app::scene::PAGE_BonsPlans_Fiche,
                app::DealDetailParams{deal.bpnum, deal.asnumber}.toParams()};
    return {app::scene::PAGE_Catalogue_Fiche, app::ProductDetailParams{deal.bpnum, deal.asnumber}.toParams()};
}

const char* dealListBack(const std::string& viacat) {
    if (viacat == "1") return app::scene::PAGE_BonsPlans_C;
    if (viacat == "0") return app::scene::PAGE_BonsPlans_SC;
    return app::scene::PAGE_Accueil;
}

}  // namespace screens::deals
