/*
 * Records how the merchant page was reached and works out from that record where its back button
 * and the back key lead. takeMerchantPageEntry has side effects on the session and is meant to run
 * once per page; planMerchantBack then reads only the entry it returned. The back key is decided
 * from the previous scene's name alone, so a search origin has no effect on it.
 */
#include "screens/merchants/MerchantPageBack.h"

#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"

namespace screens::merchants {

namespace scene = app::scene;

MerchantPageEntry takeMerchantPageEntry(app::AppContext& ctx, const platform::Params& params,
                                        const std::string& previousScene) {
    app::Session& s = ctx.session;
    MerchantPageEntry entry;
    entry.previous = previousScene;
    entry.origin = shell::takeSearchOrigin(ctx);
    const app::MerchantDetailParams p = app::MerchantDetailParams::fromParams(params);
    if (previousScene == scene::PAGE_Fidelite) {
        entry.from = p.from;
        entry.fromnumrow = p.fromnumrow;
    }
    // An empty `testg` counts as unset and falls back to the parameter.
    entry.asnumber = s.testg && !s.testg->empty() ? *s.testg : p.asnumber;
    s.testg.reset();
    // Without a query in the parameters, a blank one replaces whatever `maRecherche` held.
    if (previousScene == scene::PAGE_RechercheAvancee) s.maRecherche = p.query.value_or(app::AdvancedQuery{});
    return entry;
}

MerchantBack planMerchantBack(const MerchantPageEntry& entry) {
    const std::string& previous = entry.previous;
    if (previous == scene::PAGE_Commerces_List) return {MerchantBack::Kind::Scene, previous};
    if (previous == scene::PAGE_Favoris) return {MerchantBack::Kind::Scene, previous, true};
    if (previous == scene::PAGE_Fidelite) {
        platform::Params params = platform::Params::object();
        // A value that was not received stays absent from the parameters instead of being sent as
        // a default.
        if (entry.from) params["from"] = *entry.from;
        if (entry.fromnumrow) params["fromnumrow"] = *entry.fromnumrow;
        return {MerchantBack::Kind::Scene, previous, false, params};
    }
    // The order of the tests matters: the list, the favourites and the loyalty card win over a
    // search origin, while the search wins over the advanced search and the car parks. The scene
    // is left empty here because the kind alone tells where to go.
    if (entry.origin.fromSearch()) return {MerchantBack::Kind::SearchResults, {}};
    if (previous == scene::PAGE_RechercheAvancee) return {MerchantBack::Kind::AdvancedSearch, previous};
    if (previous == scene::PAGE_Parking) return {MerchantBack::Kind::Scene, previous};
    return {MerchantBack::Kind::Scene, scene::PAGE_Accueil};
}

bool showsMerchantBackButton(const std::string& previousScene) {
    return previousScene != scene::PAGE_BonsPlans_Fiche && previousScene != scene::PAGE_Catalogue_Fiche;
}

std::optional<MerchantBackKey> merchantBackKey(const std::string& previousScene) {
    if (previousScene == scene::PAGE_Favoris) return MerchantBackKey{previousScene, true};
    if (previousScene == scene::PAGE_Commerces_List || previousScene == scene::PAGE_Fidelite ||
        previousScene == scene::PAGE_Parking)
        return MerchantBackKey{previousScene, false};
    return std::nullopt;
}

}  // namespace screens::merchants
