#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/sync/SyncMode.h"

namespace app {

// Called once a pushed-item reply is stored: the merchant number (`asnumber`) of the last deal
// stored, or nullopt when the reply held none.
using PushedDealFn = std::function<void(const std::optional<std::string>& asnumber)>;

// Downloads the deals of one deal slot ("a1" or "a2") and stores them into the slot's file when
// the reply comes: the slot's unread counter, the first slot's menu badge, the completion flag and,
// at start-up, the announcement of an extra slot follow. A failed request, or a reply that is not a
// list of deals, changes nothing.
void syncBonsPlans(AppContext& ctx, const std::string& slot, SyncMode mode, const std::string& pushedId = "",
                   PushedDealFn onStored = {});

}  // namespace app
