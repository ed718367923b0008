#include "app/sync/syncSlot.h"

#include "app/Print.h"
#include "app/ServerRequest.h"
#include "app/sync/DealStore.h"
#include "app/sync/NewsStore.h"
#include "app/sync/announceSlot.h"

namespace app {

namespace {

// What storing one reply gave.
struct StoredReply {
    bool isList = false;                 // the reply was a list of the slot's items
    bool empty = false;                  // no item of it read
    std::optional<std::string> lastKey;  // the key the pushed-item caller gets
    std::size_t unreadable = 0;          // items that did not read (their rows stay)
    StoreResult stored;
};

// Where the two kinds differ.
struct KindRules {
    const char* list;   // what a reply is
    const char* items;  // what is stored
    // The pushed-item request's `FROMwhere` ("" keeps the slot's own), and whether it names the town.
    const char* pushedFROMwhere;
    bool pushedSendsTown;
    // Deals: the first slot's badges follow a reply of either slot, in every mode. News: only a
    // reply of the first slot, outside pushed-item mode.
    bool badgeAfterEveryReply;
    // Reads the reply and, unless no item of a pushed-item reply reads, stores it (purging outside
    // pushed-item mode).
    StoredReply (*store)(AppContext& ctx, const ContentSlot& slot, const std::string& body, bool pushed);
};

template <class Items, class Write, class KeyOf>
StoredReply storeItems(const std::optional<Items>& list, bool pushed, const Write& write,
                       const KeyOf& keyOf) {
    if (!list) return {};
    StoredReply r{.isList = true, .empty = list->items.empty(), .unreadable = list->unreadable};
    if (pushed && r.empty) return r;
    r.stored = write(*list);
    if (!r.empty) r.lastKey = keyOf(list->items.back());
    return r;
}

std::string slotFile(const AppContext& ctx, const ContentSlot& slot) {
    return ctx.sys.files.path(platform::Dir::Documents, slot.sqlite);
}

StoredReply storeDeals(AppContext& ctx, const ContentSlot& slot, const std::string& body, bool pushed) {
    const DealStore store(slotFile(ctx, slot));
    const auto now = static_cast<int64_t>(ctx.sys.loop.wallSeconds());
    return storeItems(
        readDealList(body), pushed, [&](const auto& deals) { return store.store(deals, !pushed, now); },
        [](const DealRecord& d) { return d.asnumber; });
}

StoredReply storeNews(AppContext& ctx, const ContentSlot& slot, const std::string& body, bool pushed) {
    const NewsStore store(slotFile(ctx, slot));
    return storeItems(
        readNewsList(body), pushed, [&](const auto& news) { return store.store(news, !pushed); },
        [](const NewsRecord& n) { return n.actunum; });
}

const KindRules kDeals{"a deal list", "the deals", "PAGE_Push", true, true, storeDeals};
const KindRules kNews{"a news list", "the news", "", false, false, storeNews};

const KindRules& rulesOf(const ContentSlot& slot) {
    return slot.isDeal() ? kDeals : kNews;
}

void storeReply(AppContext& ctx, ContentSlot& slot, SyncMode mode, const std::string& body,
                const PushedItemFn& onStored) {
    const KindRules& rules = rulesOf(slot);
    const bool pushed = mode == SyncMode::PushedItem;
    const StoredReply r = rules.store(ctx, slot, body, pushed);
    if (!r.isList) {
        print(ctx, slot.json + ": the reply is not " + rules.list + "; the cache stays as it was");
        if (pushed && onStored) onStored(std::nullopt);
        return;
    }
    if (r.unreadable > 0)
        print(ctx, slot.json + ": " + std::to_string(r.unreadable) +
                       " item(s) of the reply did not read; their rows stay");
    if (pushed && r.empty) {
        slot.reported = true;
        if (onStored) onStored(std::nullopt);
        return;
    }
    if (r.stored.ok) {
        slot.unread = r.stored.unread;
        if (r.stored.skipped > 0)
            print(ctx, slot.sqlite + ": " + std::to_string(r.stored.skipped) + " of " + rules.items +
                           " could not be stored: " + r.stored.error);
    } else {
        print(ctx, slot.sqlite + ": " + rules.items + " could not be stored: " + r.stored.error);
    }
    if (rules.badgeAfterEveryReply || (slot.number == 1 && !pushed)) {
        const ContentSlot& first = ctx.slots.first(slot.kind);
        // The badges only ever show a count here; a screen that lowers one hides them at 0.
        if (first.unread > 0) ctx.slots.countsChanged(first);
    }
    if (mode == SyncMode::Startup && slot.number != 1) announceSlot(ctx.config, *ctx.ports.sideMenu, slot);
    slot.reported = true;
    if (pushed && onStored) onStored(r.lastKey);
}

}  // namespace

void syncSlot(AppContext& ctx, ContentSlot& slot, SyncMode mode, const std::string& pushedId,
              PushedItemFn onStored) {
    const KindRules& rules = rulesOf(slot);
    const bool pushed = mode == SyncMode::PushedItem;
    const std::string from = pushed && *rules.pushedFROMwhere ? rules.pushedFROMwhere : slot.FROMwhere;
    ContentRequest request{.script = slot.json, .lead = {{"FROMwhere", from}}};
    if (pushed) {
        if (!rules.pushedSendsTown) request.common = CommonFields::CityVersion;
        request.tail = {{"ID", pushedId}};
        request.town = TownRule::AnyTown;
    }
    ctx.requests.post(std::move(request),
                      [&ctx, &slot, mode, onStored = std::move(onStored)](const ServerReply& reply) {
                          if (reply) {
                              storeReply(ctx, slot, mode, *reply.body, onStored);
                          } else if (mode == SyncMode::PushedItem && onStored) {
                              onStored(std::nullopt);  // the fetch has ended, the cache as it was
                          }
                      });
}

void syncBonsPlans(AppContext& ctx, const std::string& slot, SyncMode mode, const std::string& pushedId,
                   PushedItemFn onStored) {
    if (ContentSlot* s = ctx.slots.byKey(SlotKind::Deal, slot))
        syncSlot(ctx, *s, mode, pushedId, std::move(onStored));
}

void syncActualites(AppContext& ctx, const std::string& slot, SyncMode mode, const std::string& pushedId,
                    PushedItemFn onStored) {
    if (ContentSlot* s = ctx.slots.byKey(SlotKind::News, slot))
        syncSlot(ctx, *s, mode, pushedId, std::move(onStored));
}

}  // namespace app
