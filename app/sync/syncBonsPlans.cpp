#include "app/sync/syncBonsPlans.h"

#include "app/Print.h"
#include "app/ServerRequest.h"
#include "app/sync/Badges.h"
#include "app/sync/DealStore.h"
#include "app/sync/SlotValue.h"
#include "app/sync/announceSlot.h"

namespace app {

namespace {

void storeReply(AppContext& ctx, const std::string& slot, SyncMode mode, const std::string& body,
                const PushedDealFn& onStored) {
    EditionSettings& g = ctx.glob;
    auto deals = readDealList(body);
    if (!deals) {
        print(ctx, slotValue(g.bpjson, slot) + ": the reply is not a deal list; the cache stays as it was");
        return;
    }
    const std::string number = slotValue(g.bpnumber, slot);
    if (mode == SyncMode::PushedItem && deals->empty()) {
        g.testJSON["JSON_bp" + number].isOK = true;
        if (onStored) onStored(std::nullopt);
        return;
    }
    DealStore store(ctx.sys.files.path(platform::Dir::Documents, slotValue(g.bpsqlite, slot)));
    const bool purge = mode != SyncMode::PushedItem;
    DealStoreResult stored = store.store(*deals, purge, static_cast<int64_t>(ctx.sys.loop.wallSeconds()));
    if (stored.ok) {
        g.nb_bp[number] = stored.unread;
    } else {
        print(ctx, slotValue(g.bpsqlite, slot) + ": the deals could not be stored: " + stored.error);
    }
    if (!g.nb_bp.count("")) g.nb_bp[""] = 0;
    showBadgeCount(g.badgeBpMenu, g.badgeBpMenuText, "", g.nb_bp[""]);
    if (mode == SyncMode::Startup && slot != "a1") announceDealSlot(g, *ctx.ports.sideMenu, slot);
    g.testJSON["JSON_bp" + number].isOK = true;
    if (mode == SyncMode::PushedItem && onStored) onStored(deals->back().asnumber);
}

}  // namespace

void syncBonsPlans(AppContext& ctx, const std::string& slot, SyncMode mode, const std::string& pushedId,
                   PushedDealFn onStored) {
    const EditionSettings& g = ctx.glob;
    std::vector<platform::FormField> fields;
    if (mode == SyncMode::PushedItem) {
        fields = {{"FROMwhere", "PAGE_Push"},
                  {"cityCode", g.citycode},
                  {"VERS", g.verscode},
                  {"maVille", g.maville},
                  {"ID", pushedId}};
    } else {
        fields = {{"FROMwhere", slotValue(g.bpFROMwhere, slot)},
                  {"cityCode", g.citycode},
                  {"VERS", g.verscode},
                  {"maVille", g.maville}};
    }
    const TownRule rule = mode == SyncMode::PushedItem ? TownRule::AnyTown : TownRule::ChosenTownOnly;
    postContentRequest(ctx, slotValue(g.bpjson, slot), std::move(fields), rule,
                       [&ctx, slot, mode, onStored = std::move(onStored)](const std::string& body) {
                           storeReply(ctx, slot, mode, body, onStored);
                       });
}

}  // namespace app
