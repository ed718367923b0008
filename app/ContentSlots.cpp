/*
 * Builds the fixed table of deal and news slots, looks rows up in it and tells listeners when an
 * unread count changes. The lookups by number, key and suffix go through `findIf`, which yields
 * null when no row matches. The pointers they return lead into the vector itself, so it must not
 * grow or shrink after construction.
 */
#include "app/ContentSlots.h"

#include <algorithm>

namespace app {

namespace {

ContentSlot slot(SlotKind kind, int number, std::string ext, std::string json, std::string sqlite,
                 std::string FROMwhere) {
    ContentSlot s;
    s.kind = kind;
    s.number = number;
    s.ext = std::move(ext);
    s.json = std::move(json);
    s.sqlite = std::move(sqlite);
    // Follows from the kind alone: slots of one kind share the table name and differ by their
    // SQLite file.
    s.table = kind == SlotKind::Deal ? "mybonsplans" : "myactualites";
    s.FROMwhere = std::move(FROMwhere);
    return s;
}

}  // namespace

ContentSlots::ContentSlots() {
    constexpr const char* kDeals = "json_bp_multiV.php";
    constexpr const char* kNews = "json_actu_v2_multiV.php";
    slots_ = {
        slot(SlotKind::Deal, 1, "", kDeals, "bp.sqlite", "PAGE_BonsPlans"),
        slot(SlotKind::Deal, 2, "Bis", kDeals, "bp2.sqlite", "PAGE_BonsPlansBis"),
        slot(SlotKind::News, 1, "", kNews, "actu.sqlite", "PAGE_Actu"),
        slot(SlotKind::News, 2, "Bis", kNews, "actu2.sqlite", "PAGE_ActuBis"),
        slot(SlotKind::News, 3, "Ter", kNews, "actu3.sqlite", "PAGE_ActuTer"),
    };
}

template <class Match>
const ContentSlot* ContentSlots::findIf(SlotKind kind, const Match& match) const {
    // The kind is part of the test because numbers repeat across kinds: key "a2" names both a deal
    // slot and a news slot.
    auto it = std::find_if(slots_.begin(), slots_.end(),
                           [&](const ContentSlot& s) { return s.kind == kind && match(s); });
    return it == slots_.end() ? nullptr : &*it;
}

const ContentSlot* ContentSlots::find(SlotKind kind, int number) const {
    return findIf(kind, [&](const ContentSlot& s) { return s.number == number; });
}
const ContentSlot* ContentSlots::byKey(SlotKind kind, std::string_view key) const {
    return findIf(kind, [&](const ContentSlot& s) { return s.key() == key; });
}
const ContentSlot* ContentSlots::bySuffix(SlotKind kind, std::string_view suffix) const {
    return findIf(kind, [&](const ContentSlot& s) { return s.suffix() == suffix; });
}

ContentSlot* ContentSlots::find(SlotKind kind, int number) {
    // `as_const` selects the const overload; without it the function would call itself forever.
    // Casting the const away is legal because this object is not const here.
    return const_cast<ContentSlot*>(std::as_const(*this).find(kind, number));
}
ContentSlot* ContentSlots::byKey(SlotKind kind, std::string_view key) {
    return const_cast<ContentSlot*>(std::as_const(*this).byKey(kind, key));
}
ContentSlot* ContentSlots::bySuffix(SlotKind kind, std::string_view suffix) {
    return const_cast<ContentSlot*>(std::as_const(*this).bySuffix(kind, suffix));
}

int ContentSlots::unread(SlotKind kind, std::string_view suffix) const {
    const ContentSlot* s = bySuffix(kind, suffix);
    return s ? s->unread : 0;
}

bool ContentSlots::active(SlotKind kind, std::string_view suffix) const {
    const ContentSlot* s = bySuffix(kind, suffix);
    return s && s->active;
}

void ContentSlots::onCountsChanged(CountsListener listener, platform::Watch owner) {
    listeners_.push_back({std::move(listener), std::move(owner)});
}

void ContentSlots::countsChanged(const ContentSlot& slot) {
    // Listeners whose owner has gone are dropped here, at the next announcement, not at the moment
    // the owner ends.
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner.alive(); });
    // A listener may add another one: call those that were there.
    const auto listeners = listeners_;
    // The owner is tested again because an earlier listener in this round may have ended it.
    for (const auto& l : listeners)
        if (l.owner.alive()) l.call(slot);
}

}  // namespace app
