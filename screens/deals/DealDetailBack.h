#pragma once

// Where the deal detail leads back, worked out from where it was opened (the previous scene, or the
// overlay that the opening closed: the push message) before anything moves: its back button, first
// matching row,
//
//   previous scene                        goes to (slide right, 400 ms)
//   PAGE_Commerces_Fiche                  that page rebuilt (removed first) with the detail's asnumber
//   PAGE_BonsPlans                        the list as it was left, no parameters
//   PAGE_Congres, _Tourisme, _Adherent    that pass screen as it was left, an empty parameter table
//   opened from the menu search's results back to the results (the search run again)
//   anything else, the home screen too    PAGE_Accueil
//
// no back button at all when the previous scene is the push message overlay; and the back key's
// target: the pass screen when one was previous, else PAGE_BonsPlans (after the merchant page,
// the home screen, the menu search or a push message too).

#include <optional>
#include <string>

#include "platform/scene/Scene.h"

namespace screens::deals {

struct DealBack {
    enum class Kind { Scene, SearchResults };
    Kind kind = Kind::Scene;
    std::string scene;
    bool rebuilt = false;  // the scene is removed before it is opened
    platform::Params params = platform::Params::object();
};

DealBack planDealBack(const std::string& previousScene, bool fromSearch,
                      const std::optional<std::string>& asnumber);
bool showsDealBackButton(const std::string& previousScene);
const char* dealBackKey(const std::string& previousScene);

}  // namespace screens::deals
