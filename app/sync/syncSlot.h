#pragma once

// The content download of one deal or news slot: the request to the slot's script, the reply read
// whole (a deal list or a news list) and stored into the slot's file, then the slot's unread
// count, its completion flag, the badges' signal and, at start-up, the announcement of an extra
// slot. A failed request, or a reply that is not a list of the slot's items, changes nothing.

#include <functional>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/sync/SyncMode.h"

namespace app {

// Called once the fetch of a pushed item has ended: for a deal slot the merchant number (`asnumber`)
// of the last deal stored, for a news slot the `actunum` of the last item stored; nullopt when the
// reply held none, was no list or did not come (the stored rows stay as they were).
using PushedItemFn = std::function<void(const std::optional<std::string>& key)>;

// Downloads the slot's content (in pushed-item mode, the one item `pushedId`).
void syncSlot(AppContext& ctx, ContentSlot& slot, SyncMode mode, const std::string& pushedId = "",
              PushedItemFn onStored = {});

// The same by slot key: the deals of "a1" or "a2", the news of "a1", "a2" or "a3". A key the kind
// has no slot for downloads nothing.
void syncBonsPlans(AppContext& ctx, const std::string& slot, SyncMode mode, const std::string& pushedId = "",
                   PushedItemFn onStored = {});
void syncActualites(AppContext& ctx, const std::string& slot, SyncMode mode, const std::string& pushedId = "",
                    PushedItemFn onStored = {});

}  // namespace app
