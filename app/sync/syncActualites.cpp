#include "app/sync/syncActualites.h"

#include "app/Print.h"
#include "app/ServerRequest.h"
#include "app/sync/Badges.h"
#include "app/sync/NewsStore.h"
#include "app/sync/SlotValue.h"
#include "app/sync/announceSlot.h"

namespace app {

namespace {

void storeReply(AppContext& ctx, const std::string& slot, SyncMode mode, const std::string& body,
                const PushedNewsFn& onStored) {
    EditionSettings& g = ctx.glob;
    auto items = readNewsList(body);
    if (!items) {
        print(ctx, slotValue(g.actujson, slot) + ": the reply is not a news list; the cache stays as it was");
        return;
    }
    const std::string number = slotValue(g.actunumber, slot);
    if (mode == SyncMode::PushedItem && items->empty()) {
        g.testJSON["JSON_actu" + number].isOK = true;
        if (onStored) onStored(std::nullopt);
        return;
    }
    NewsStore store(ctx.sys.files.path(platform::Dir::Documents, slotValue(g.actusqlite, slot)));
    NewsStoreResult stored = store.store(*items, mode != SyncMode::PushedItem);
    if (stored.ok) {
        g.nb_actu[number] = stored.unread;
    } else {
        print(ctx, slotValue(g.actusqlite, slot) + ": the news could not be stored: " + stored.error);
    }
    if (slot == "a1" && mode != SyncMode::PushedItem) {
        auto count = g.nb_actu.find("");
        if (count != g.nb_actu.end()) showBadgeCount(g.badgeActuMenu, g.badgeActuMenuText, "", count->second);
    }
    if (mode == SyncMode::Startup && slot != "a1") announceNewsSlot(g, *ctx.ports.sideMenu, slot);
    g.testJSON["JSON_actu" + number].isOK = true;
    if (mode == SyncMode::PushedItem && onStored) onStored(items->back().actunum);
}

}  // namespace

void syncActualites(AppContext& ctx, const std::string& slot, SyncMode mode, const std::string& pushedId,
                    PushedNewsFn onStored) {
    const EditionSettings& g = ctx.glob;
    std::vector<platform::FormField> fields = {
        {"FROMwhere", slotValue(g.actuFROMwhere, slot)}, {"cityCode", g.citycode}, {"VERS", g.verscode}};
    if (mode == SyncMode::PushedItem) {
        fields.push_back({"ID", pushedId});
    } else {
        fields.push_back({"maVille", g.maville});
    }
    const TownRule rule = mode == SyncMode::PushedItem ? TownRule::AnyTown : TownRule::ChosenTownOnly;
    postContentRequest(ctx, slotValue(g.actujson, slot), std::move(fields), rule,
                       [&ctx, slot, mode, onStored = std::move(onStored)](const std::string& body) {
                           storeReply(ctx, slot, mode, body, onStored);
                       });
}

}  // namespace app
