#pragma once

// Where the merchant page came from, and where it leads back.
//
// Taken once, as the page is created (takeMerchantPageEntry):
//   - the menu search's `previous` and `requete`, copied and cleared (shell/search/SearchReturn.h);
//   - the merchant: the search hit's `testg` when it is set, else the parameter `asnumber`; `testg`
//     is cleared once taken, so that a merchant opened later from a list, a favourite or a car park
//     is not the one searched;
//   - after PAGE_Fidelite, the loyalty tab's `from` and `fromnumrow`, handed back on the way back;
//   - after PAGE_RechercheAvancee, the results' query (`name`, `brand`, `keywords`) into
//     `maRecherche`, from which the form reopens its results.
//
// The back button, first matching row, always a slide to the right of 400 ms:
//
//   previous scene / origin         goes to
//   PAGE_Commerces_List             the list as it was left
//   PAGE_Favoris                    the favourites, rebuilt (removed first)
//   PAGE_Fidelite                   the loyalty card, with `from` and `fromnumrow` as received
//   opened from a menu-search hit   back to the results (the search run again)
//   PAGE_RechercheAvancee           the form, `backfromfiche` set to "toto" (it reopens its results)
//   PAGE_Parking                    the car parks as they were left
//   anything else                   the home screen
//
// No back button after the deal or the product detail. The back key's target, declared as the page
// shows: the list, the favourites (removed at that moment, so that they are rebuilt), the loyalty
// card or the car parks after each of them; after any other scene nothing is declared and the back
// key keeps the previous screen's target.

#include <optional>
#include <string>

#include "app/AppContext.h"
#include "platform/scene/Scene.h"
#include "shell/search/SearchReturn.h"

namespace screens::merchants {

struct MerchantPageEntry {
    std::string asnumber;
    std::string previous;  // the previous scene's name as the page was created
    shell::SearchOrigin origin;
    std::optional<std::string> from;
    std::optional<int> fromnumrow;
};

// Reads and clears the session's keys as described above.
MerchantPageEntry takeMerchantPageEntry(app::AppContext& ctx, const platform::Params& params,
                                        const std::string& previousScene);

struct MerchantBack {
    enum class Kind { Scene, SearchResults, AdvancedSearch };
    Kind kind = Kind::Scene;
    std::string scene;
    bool rebuilt = false;  // the scene is removed before it is opened
    platform::Params params = platform::Params::object();
};

MerchantBack planMerchantBack(const MerchantPageEntry& entry);
bool showsMerchantBackButton(const std::string& previousScene);

// The back key's target, and whether that scene is removed as the page shows.
struct MerchantBackKey {
    std::string scene;
    bool removed = false;
};
std::optional<MerchantBackKey> merchantBackKey(const std::string& previousScene);

}  // namespace screens::merchants
