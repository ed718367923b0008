#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/sync/SyncMode.h"

namespace app {

// Called once a pushed-item reply is stored: the `ID` of the last item stored, or nullopt when the
// reply held none.
using PushedNewsFn = std::function<void(const std::optional<std::string>& id)>;

// Downloads the news of one news slot ("a1", "a2" or "a3") and stores them into the slot's file
// when the reply comes, then updates the slot's unread counter, the first slot's menu badge, the
// completion flag and, at start-up, announces an extra slot. A failed request, or a reply that is
// not a list of news items, changes nothing.
void syncActualites(AppContext& ctx, const std::string& slot, SyncMode mode, const std::string& pushedId = "",
                    PushedNewsFn onStored = {});

}  // namespace app
