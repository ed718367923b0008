#pragma once

// The merchant lookups of one load of the member list (`getDescrFid`): for every entry, the
// merchant it names is read from the merchant cache (`mycommerces` of app.sqlite), or asked of the
// content server through the merchant lookup (app/merchants/MerchantLookup.h) and then cached, so that the
// next load costs no request for it. The merchant's `fidcom` becomes the entry's description and its `fidind`
// the entry's own; a merchant that no longer runs a programme of its own (`fidind` "--"), or that the server
// does not know, puts the entry on the drop list. Every lookup ends by raising the counter, which starts at
// 1: the load is complete once it exceeds the number of entries.
//
// A lookup whose request got no answer (no network, a failed status) keeps no description and is
// noted as failed; retryFailed() asks those again. All lookups of a load start at once; a reply that
// comes after its load was replaced (or its screen is gone) is still cached, and changes nothing
// else.

#include <cstddef>
#include <memory>
#include <set>
#include <vector>

#include "app/AppContext.h"
#include "screens/loyalty/MemberCards.h"

namespace screens::loyalty {

struct MemberLoad {
    MemberCards cards;
    // 1 + the lookups finished.
    std::size_t counter = 1;
    // Positions in the shown list (the header row is 1) of the entries not to draw.
    std::set<std::size_t> dropList;
    // Indices of the entries whose request got no answer.
    std::vector<std::size_t> failed;

    bool complete() const { return counter > cards.entries.size(); }
};

// Starts the lookup of every entry of the load.
void startLookups(app::AppContext& ctx, const std::shared_ptr<MemberLoad>& load);
// Asks the failed lookups again: the counter goes back by their number and the failed list empties.
void retryFailed(app::AppContext& ctx, const std::shared_ptr<MemberLoad>& load);

}  // namespace screens::loyalty
