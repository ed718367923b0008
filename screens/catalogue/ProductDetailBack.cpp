/*
 * Chooses the way back from the product page by comparing the previous scene's name with a few
 * known ones, first match first. The functions keep no state and read only their arguments, so the
 * button's target, its presence and the back key's target can be asked for in any order.
 */
#include "screens/catalogue/ProductDetailBack.h"

#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"

namespace screens::catalogue {

namespace scene = app::scene;

ProductBack planProductBack(const std::string& previousScene, bool fromSearch, const std::string& asnumber) {
    if (previousScene == scene::PAGE_Catalogue_Listing) return {ProductBack::Kind::Scene, previousScene};
    // Only this target carries parameters: a page built anew has to be told its merchant.
    if (previousScene == scene::PAGE_Commerces_Fiche)
        return {ProductBack::Kind::Scene, previousScene, true,
                app::MerchantDetailParams{asnumber}.toParams()};
    if (previousScene == scene::PAGE_BonsPlans) return {ProductBack::Kind::Scene, previousScene};
    if (fromSearch) return {ProductBack::Kind::SearchResults, {}};
    return {ProductBack::Kind::Scene, scene::PAGE_Accueil};
}

bool showsProductBackButton(const std::string& previousScene) {
    return previousScene != scene::PAGE_Push;
}

// Returns a scene constant, never the argument's own characters, so the pointer stays valid after
// `previousScene` is gone.
const char* productBackKey(const std::string& previousScene) {
    if (previousScene == scene::PAGE_Catalogue_Listing) return scene::PAGE_Catalogue_Listing;
    if (previousScene == scene::PAGE_BonsPlans) return scene::PAGE_BonsPlans;
    return scene::PAGE_Catalogue_C;
}

}  // namespace screens::catalogue
