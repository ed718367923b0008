#pragma once

// The way back from a detail page opened from the menu search's results: the merchant, product and
// deal pages take the search they came from when they are created, and their back button brings
// the user back to the results by running that search again.

#include <optional>
#include <string>

#include "app/AppContext.h"

namespace shell {

// Where a detail page came from: `previous` is "search" when it was opened from the results, and
// `requete` is the search text then.
struct SearchOrigin {
    std::optional<std::string> previous, requete;
    bool fromSearch() const { return previous == "search"; }
};

// Copies `previous` and `requete` for the page being created and clears both globals.
SearchOrigin takeSearchOrigin(app::AppContext& ctx);

// The back button's way to the results: the search text becomes `lastrequest`; the stage is made
// invisible, the menu's cover shown and the stage pushed off screen at once; once that move is done
// the home screen is shown beneath (slideRight, 0 ms), the search field comes back with the text,
// `test` becomes 1 and `lastrequestok` true, and the stage is visible again. The menu's per-frame
// listener then runs the search once more.
void returnToSearchResults(app::AppContext& ctx, const std::string& requete);

}  // namespace shell
