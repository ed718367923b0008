#pragma once

#include <optional>
#include <string>

#include "app/AppContext.h"

namespace app {

// Asks the server whether the edition's contest is running. The answer, once all its items are
// read, sets `isjeuxconcours` (true when any item says "oui"); with no contest the contest tile is
// taken out of the home grid. A failed or unreadable answer counts as no contest. In every case
// `JSON_jc` is set and the activity indicator hidden.
void sendContestCheck(AppContext& ctx);
void handleContestCheck(AppContext& ctx, const std::optional<std::string>& body);

}  // namespace app
