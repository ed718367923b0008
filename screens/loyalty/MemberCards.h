#pragma once

// The member list of the loyalty card, worked out from the service's answer before anything is
// drawn: the collective card and the member's identity taken out, the programmes without balance
// removed, which entries name a merchant, what a row writes and what a tap on it does.
// PAGE_Fidelite carries it out.

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/loyalty/FidelityMember.h"

namespace screens::loyalty {

// Who holds the card, as the collective card names them.
struct MemberIdentity {
    std::string gender, firstname, name, cardnumber;
};

// One programme of the member list, with what the merchant lookup adds.
struct CardEntry {
    app::FidelityMember member;
    // 1 when the group's `idExternal` is a text (the entry names a merchant), 0 otherwise.
    int isClickable = 0;
    // The merchant's loyalty description (`fidcom`) and individual-programme value (`fidind`), once
    // the lookup found the merchant.
    std::optional<std::string> descr, fidind;
};

struct MemberCards {
    // The first entry of group "4848", and the identity it carries; none without one.
    std::optional<app::FidelityMember> collectiveCard;
    std::optional<MemberIdentity> identity;
    // The other entries in answer order, those without balance removed.
    std::vector<CardEntry> entries;
};

// The list of one answer: the first entry of the collective card's group is taken out as the
// collective card (later ones of that group stay as ordinary entries); then every entry whose
// `nbCredit` and `nbPoint`, read as numbers, are both 0 or less is removed; each remaining entry is
// clickable when its `idExternal` is a text.
MemberCards prepareMemberCards(const std::vector<app::FidelityMember>& answer);

// The merchant key of an entry: its `idExternal` with "A" and "S" in lower case; none when the entry
// names no merchant (no group, or an `idExternal` that is not a text).
std::optional<std::string> merchantKey(const app::FidelityMember& entry);

// The entries that are drawn: the drop list holds positions in the shown list, the header row
// being position 1, so the entry at index i is dropped when i + 2 is in it.
std::vector<const CardEntry*> shownEntries(const std::vector<CardEntry>& entries,
                                           const std::set<std::size_t>& dropList);

// What the balance of a row shows: stamps while `nbPoint` is above 0, else credit.
enum class BalanceKind { Stamps, Credit };
BalanceKind balanceKind(const app::FidelityMember& entry);
// "3 tampons", "1 tampon", "2.5 euros", "1 euro": the number in its shortest decimal form, the word
// in the singular when the number is not above 1. A missing or unreadable number counts as 0.
std::string balanceLabel(const app::FidelityMember& entry);

// The lines of the header row. Without collective card, no identity and no points.
struct HeaderLines {
    std::string greeting = "Bonjour";
    std::optional<std::string> name, card, points;
};
HeaderLines headerLines(const std::optional<MemberIdentity>& identity,
                        const std::optional<app::FidelityMember>& collectiveCard);

// What a release on a member row does.
struct RowTap {
    enum class Open {
        Merchant,  // PAGE_Commerces_Fiche with `asnumber`, the scene removed first
        Refusal,   // the alert "Action non possible"
    };
    Open open = Open::Refusal;
    std::string asnumber;
};
RowTap planRowTap(const CardEntry& entry);

}  // namespace screens::loyalty
