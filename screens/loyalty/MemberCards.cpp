/*
 * Sorts the service's answer into the collective card, the holder's identity and the programmes
 * worth listing, then derives what each row says and does. It is plain computation over values,
 * with no drawing and no shared state. `prepareMemberCards` runs first; the label, key and tap
 * functions then work on the entries it produced.
 */
#include "screens/loyalty/MemberCards.h"

#include "platform/data/Json.h"
#include "shell/kit/TextFixes.h"

namespace screens::loyalty {

namespace {

bool isCollectiveCard(const app::FidelityMember& m) {
    return m.group && m.group->id == app::kCollectiveCardGroup;
}

// One positive balance is enough: 0 credit with 3 points keeps the entry.
bool hasBalance(const app::FidelityMember& m) {
    return app::balanceNumber(m.nbCredit) > 0 || app::balanceNumber(m.nbPoint) > 0;
}

// The plural starts above 1, so 0 gives "0 euro" and 1.5 gives "1.5 euros".
std::string counted(double value, const char* singular, const char* plural) {
    return platform::decimalText(value) + " " + (value > 1 ? plural : singular);
}

}  // namespace

MemberCards prepareMemberCards(const std::vector<app::FidelityMember>& answer) {
    MemberCards cards;
    for (const app::FidelityMember& m : answer) {
        if (!cards.collectiveCard && isCollectiveCard(m)) {
            cards.collectiveCard = m;
            cards.identity = MemberIdentity{m.gender.value_or(""), m.firstname.value_or(""),
                                            m.name.value_or(""), m.cardnumber.value_or("")};
            // Leaves before the balance test, so the collective card is kept even at zero. A
            // second card of that group goes through the test like any other entry.
            continue;
        }
        if (!hasBalance(m)) continue;
        CardEntry entry;
        entry.member = m;
        entry.isClickable = merchantKey(m) ? 1 : 0;
        cards.entries.push_back(std::move(entry));
    }
    return cards;
}

std::optional<std::string> merchantKey(const app::FidelityMember& entry) {
    if (!entry.group || !entry.group->idExternal) return std::nullopt;
    return shell::normalizeasnumber(*entry.group->idExternal);
}

// The pointers lead into `entries`, which must outlive the result and must not grow or be
// reordered meanwhile.
std::vector<const CardEntry*> shownEntries(const std::vector<CardEntry>& entries,
                                           const std::set<std::size_t>& dropList) {
    std::vector<const CardEntry*> shown;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!dropList.count(i + 2)) shown.push_back(&entries[i]);
    return shown;
}

// Points win when both balances are positive: 3 points and 5 of credit show "3 tampons", and the
// credit is not written.
BalanceKind balanceKind(const app::FidelityMember& entry) {
    return app::balanceNumber(entry.nbPoint) > 0 ? BalanceKind::Stamps : BalanceKind::Credit;
}

std::string balanceLabel(const app::FidelityMember& entry) {
    if (balanceKind(entry) == BalanceKind::Stamps)
        return counted(app::balanceNumber(entry.nbPoint), "tampon", "tampons");
    return counted(app::balanceNumber(entry.nbCredit), "euro", "euros");
}

HeaderLines headerLines(const std::optional<MemberIdentity>& identity,
                        const std::optional<app::FidelityMember>& collectiveCard) {
    HeaderLines lines;
    if (!identity || !collectiveCard) return lines;
    lines.name = identity->gender + ". " + identity->firstname + " " + identity->name;
    lines.card = "Titulaire de la carte n° " + identity->cardnumber;
    // The collective points as the service wrote them.
    lines.points = collectiveCard->nbPoint.value_or("0") + " points collectifs";
    return lines;
}

// Opens a merchant only when the flag is set and a key exists; in other cases the default refusal
// stands.
RowTap planRowTap(const CardEntry& entry) {
    RowTap tap;
    const auto key = merchantKey(entry.member);
    if (entry.isClickable == 1 && key) {
        tap.open = RowTap::Open::Merchant;
        tap.asnumber = *key;
    }
    return tap;
}

}  // namespace screens::loyalty
