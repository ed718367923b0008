#pragma once

// Where the product page leads back. Its back button, by the scene manager's previous scene when
// it is tapped, first matching row (slide right, 400 ms):
//
//   previous scene                        goes to
//   PAGE_Catalogue_Listing                the list as it was left
//   PAGE_Commerces_Fiche                  that page rebuilt (removed first) with the page's asnumber
//   PAGE_BonsPlans                        the deal list as it was left
//   opened from the menu search's results back to the results (the search run again)
//   anything else, the home screen too    PAGE_Accueil
//
// So a product opened from the search while the product list was shown goes back to that list. No
// back button at all when the page was opened from the push message overlay. The back key's target
// (`returnTo`): PAGE_Catalogue_Listing or PAGE_BonsPlans when that was the previous scene, else
// PAGE_Catalogue_C (after the merchant page and the search too).

#include <string>

#include "platform/scene/Scene.h"

namespace screens::catalogue {

struct ProductBack {
    enum class Kind { Scene, SearchResults };
    Kind kind = Kind::Scene;
    std::string scene;
    bool rebuilt = false;  // the scene is removed before it is opened
    platform::Params params = platform::Params::object();
};

ProductBack planProductBack(const std::string& previousScene, bool fromSearch, const std::string& asnumber);
bool showsProductBackButton(const std::string& previousScene);
const char* productBackKey(const std::string& previousScene);

}  // namespace screens::catalogue
