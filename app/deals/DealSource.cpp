/*
 * Resolves where a deal is read from: a non-empty `fromwhere` is looked up among the passes,
 * otherwise the suffix picks a deal slot. The result carries either a slot suffix or a pass, never
 * both, and that decides whether the deal shares and counts unread.
 */
#include "app/deals/DealSource.h"

#include <array>

#include "app/sync/DealStore.h"

namespace app {

namespace {

struct PassTable {
    const char* fromwhere;
    const char* file;
    const char* table;
};

constexpr std::array<PassTable, 3> kPassTables = {{
    {kFromCongress, kCongressPassFile, kCongressDealsTable},
    {kFromTourism, kTourismPassFile, kTourismDealsTable},
    {kFromMember, kMemberPassFile, kMemberDealsTable},
}};

}  // namespace

std::optional<DealSource> dealSource(const ContentSlots& slots, std::string_view quelbp,
                                     const std::optional<std::string>& fromwhere) {
    if (fromwhere && !fromwhere->empty()) {
        for (const PassTable& p : kPassTables)
            if (*fromwhere == p.fromwhere) return DealSource{p.file, p.table, std::nullopt, p.fromwhere};
        // An unknown `fromwhere` stops here instead of falling back to the slot, which could hold
        // another deal of the same number.
        return std::nullopt;
    }
    const ContentSlot* slot = slots.bySuffix(SlotKind::Deal, quelbp);
    if (!slot || slot->sqlite.empty()) return std::nullopt;
    return DealSource{slot->sqlite, DealStore::kTable, slot->suffix(), std::nullopt};
}

}  // namespace app
