#pragma once

// Where the deal detail reads its deal: one of the two deal slots (by the slot suffix the session
// holds in `quelbp`) or the deal table of one of the three code passes (by the `fromwhere` the
// pass screens open it with, which wins over the slot). A value outside these tables names no
// source, and the detail then opens no file at all.
//
//   source          chosen when             file (documents)     table
//   first slot      quelbp ""               bp.sqlite            mybonsplans
//   second slot     quelbp "2"              bp2.sqlite           mybonsplans
//   congress pass   fromwhere "congres"     bpcongres.sqlite     mybonsplanscongres
//   tourism pass    fromwhere "tourisme"    bptourisme.sqlite    mybonsplanstourisme
//   member pass     fromwhere "adherent"    bpadherent.sqlite    mybonsplansadherent
//
// A slot deal lowers its slot's unread count and can be shared; a pass deal does neither. The
// pass tables lack some columns of the slot table (the congress and member tables have no
// `photo2`, `photo3`, `promo`; the tourism table no `promo`): the reader takes them as absent.

#include <optional>
#include <string>
#include <string_view>

#include "app/ContentSlots.h"

namespace app {

inline constexpr const char* kCongressPassFile = "bpcongres.sqlite";
inline constexpr const char* kTourismPassFile = "bptourisme.sqlite";
inline constexpr const char* kMemberPassFile = "bpadherent.sqlite";
inline constexpr const char* kCongressDealsTable = "mybonsplanscongres";
inline constexpr const char* kTourismDealsTable = "mybonsplanstourisme";
inline constexpr const char* kMemberDealsTable = "mybonsplansadherent";

// The `fromwhere` of the three pass screens.
inline constexpr const char* kFromCongress = "congres";
inline constexpr const char* kFromTourism = "tourisme";
inline constexpr const char* kFromMember = "adherent";

struct DealSource {
    std::string file;   // in the documents directory
    std::string table;  // one of the constants above, or the slot table
    // The slot's suffix ("" or "2") for a slot deal; none for a pass deal.
    std::optional<std::string> slotSuffix;
    // The pass's `fromwhere` for a pass deal.
    std::optional<std::string> pass;

    bool isSlotDeal() const { return slotSuffix.has_value(); }
    // Slot deals only: the share button and the unread count.
    bool shares() const { return isSlotDeal(); }
    bool countsUnread() const { return isSlotDeal(); }
};

// The source of a deal opened with this `fromwhere` (none or empty: a slot deal) while the session's
// `quelbp` holds this suffix; nullopt for a value outside the tables above.
std::optional<DealSource> dealSource(const ContentSlots& slots, std::string_view quelbp,
                                     const std::optional<std::string>& fromwhere);

}  // namespace app
