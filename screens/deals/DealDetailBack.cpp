/*
 * Works out where the deal detail's back button and back key lead, and leaves the moving to the
 * caller. The button and the key follow separate rules, so they can differ: after the merchant
 * page the button returns there while the key goes to PAGE_BonsPlans.
 */
#include "screens/deals/DealDetailBack.h"

#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"

namespace screens::deals {

namespace {

namespace scene = app::scene;

bool isPassScreen(const std::string& name) {
    return name == scene::PAGE_Congres || name == scene::PAGE_Tourisme || name == scene::PAGE_Adherent;
}

}  // namespace

DealBack planDealBack(const std::string& previousScene, bool fromSearch,
                      const std::optional<std::string>& asnumber) {
    if (previousScene == scene::PAGE_Commerces_Fiche)
        return {DealBack::Kind::Scene, scene::PAGE_Commerces_Fiche, true,
                app::MerchantDetailParams{asnumber.value_or("")}.toParams()};
    if (previousScene == scene::PAGE_BonsPlans) return {DealBack::Kind::Scene, scene::PAGE_BonsPlans};
    if (isPassScreen(previousScene)) return {DealBack::Kind::Scene, previousScene};
    // Tested after the scene names, so a known previous scene wins even when the detail was opened
    // from the search.
    if (fromSearch) return {DealBack::Kind::SearchResults, {}};
    return {DealBack::Kind::Scene, scene::PAGE_Accueil};
}

bool showsDealBackButton(const std::string& previousScene) {
    return previousScene != scene::PAGE_Push;
}

// Returns the scene constants, not the argument's own text, so the result does not depend on how
// long `previousScene` lives.
const char* dealBackKey(const std::string& previousScene) {
    if (previousScene == scene::PAGE_Congres) return scene::PAGE_Congres;
    if (previousScene == scene::PAGE_Tourisme) return scene::PAGE_Tourisme;
    if (previousScene == scene::PAGE_Adherent) return scene::PAGE_Adherent;
    return scene::PAGE_BonsPlans;
}

}  // namespace screens::deals
