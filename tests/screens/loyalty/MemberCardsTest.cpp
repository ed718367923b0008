// The member list worked out from the service's answer: the collective card taken out, entries
// without balance removed, the balance texts, the header lines and what a row's release opens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screens/loyalty/MemberCards.h"

using app::FidelityMember;
using screens::loyalty::BalanceKind;
using screens::loyalty::RowTap;

namespace {

// Every entry carries the same identity, so the tests vary only the group key, the merchant key
// and the two balances. A nullopt stands for a value the service left out. The group itself is set
// in each case, which lets the tests dereference it; a test that needs none resets it.
FidelityMember entry(std::optional<std::string> group, std::optional<std::string> idExternal,
                     std::optional<std::string> nbPoint, std::optional<std::string> nbCredit,
                     std::string salesDescr = "Boutique") {
    FidelityMember m;
    m.idAlpha = "ADL1";
    m.gender = "Mme";
    m.firstname = "Camille";
    m.name = "Roux";
    m.cardnumber = "4848000123";
    m.nbPoint = std::move(nbPoint);
    m.nbCredit = std::move(nbCredit);
    m.group = app::LoyaltyGroup{std::move(group), std::move(idExternal), std::move(salesDescr)};
    return m;
}

// What sets this card apart is its group 4848 and its description. The missing idExternal alone
// does not make a collective card: the "Marché" entry below has none either and is kept as an
// ordinary one.
FidelityMember collective(const std::string& points, const std::string& firstname = "Camille") {
    FidelityMember m = entry("4848", std::nullopt, points, "0", "Carte collective");
    m.firstname = firstname;
    return m;
}

struct BalanceCase {
    std::optional<std::string> nbPoint, nbCredit;
    const char* label;
    BalanceKind kind;
};

}  // namespace

TEST(MemberCards, BalanceTexts) {
    // Stamps win when both balances are positive: "2" and "5" give "2 tampons". The noun is
    // singular for 0.5 and 1 and plural from 2 on. "12.0" loses its empty decimals, and the blanks
    // around " 4.25 " are ignored. "beaucoup" counts as 0 points, so the credit decides that row.
    const std::vector<BalanceCase> cases = {
        {"1", "0", "1 tampon", BalanceKind::Stamps},
        {"3", "0", "3 tampons", BalanceKind::Stamps},
        {"0", "1", "1 euro", BalanceKind::Credit},
        {"0", "2.5", "2.5 euros", BalanceKind::Credit},
        {"2", "5", "2 tampons", BalanceKind::Stamps},
        {"0.5", "0", "0.5 tampon", BalanceKind::Stamps},
        {"12.0", "0", "12 tampons", BalanceKind::Stamps},
        // A missing or unreadable number counts as 0.
        {std::nullopt, "7", "7 euros", BalanceKind::Credit},
        {"beaucoup", " 4.25 ", "4.25 euros", BalanceKind::Credit},
    };
    for (const auto& c : cases) {
        const FidelityMember m = entry("1201", "as1", c.nbPoint, c.nbCredit);
        EXPECT_EQ(screens::loyalty::balanceLabel(m), c.label) << c.label;
        EXPECT_EQ(screens::loyalty::balanceKind(m), c.kind) << c.label;
    }
}

TEST(MemberCards, TheFirstCollectiveCardIsTheIdentityAndEmptyBalancesGo) {
    // Its 40 points let this second card pass the balance filter, and its other first name would
    // show up in the identity if the wrong card were taken.
    FidelityMember second = collective("40", "Second");
    second.nbCredit = "0";
    // "Négatif" has -1 point, so a balance below zero is removed just like "0" and "0" or two
    // missing values. "Demi" stays because half a euro is still a balance.
    const auto cards = screens::loyalty::prepareMemberCards({
        entry("1201", "AS20005", "3", "0", "Bistrot"),
        collective("120"),
        entry("1202", "as1", "0", "0", "Sans solde"),
        second,
        entry("1203", "as2", "-1", "0", "Négatif"),
        entry("1204", std::nullopt, "4", "0", "Marché"),
        entry("1205", "as3", std::nullopt, std::nullopt, "Rien"),
        entry("1206", "as4", "0", "0.5", "Demi"),
    });
    ASSERT_TRUE(cards.collectiveCard.has_value());
    EXPECT_EQ(cards.collectiveCard->nbPoint, "120");
    ASSERT_TRUE(cards.identity.has_value());
    EXPECT_EQ(cards.identity->firstname, "Camille");
    EXPECT_EQ(cards.identity->cardnumber, "4848000123");

    std::vector<std::string> names;
    // The names are collected in list order, so the comparison also checks that the remaining
    // entries keep the order of the answer.
    for (const auto& e : cards.entries) names.push_back(*e.member.group->salesDescr);
    // The second collective entry stays as an ordinary one; the three without balance are gone.
    EXPECT_EQ(names, (std::vector<std::string>{"Bistrot", "Carte collective", "Marché", "Demi"}));
    // An entry is clickable when it has an idExternal: "AS20005" and "as4" give 1, while the
    // second collective card and "Marché" have none and give 0.
    EXPECT_EQ(cards.entries[0].isClickable, 1);
    EXPECT_EQ(cards.entries[1].isClickable, 0) << "the collective card names no merchant";
    EXPECT_EQ(cards.entries[2].isClickable, 0);
    EXPECT_EQ(cards.entries[3].isClickable, 1);
}

// The collective card has 15 points and still adds no entry, because it is taken out for the
// header. The other two are removed for balances of zero and below.
TEST(MemberCards, AMemberWithoutBalancesHasTheHeaderAlone) {
    const auto cards = screens::loyalty::prepareMemberCards(
        {collective("15"), entry("1201", "as1", "0", "0"), entry("1202", "as2", "-2", "-1")});
    EXPECT_TRUE(cards.entries.empty());
    const auto lines = screens::loyalty::headerLines(cards.identity, cards.collectiveCard);
    EXPECT_EQ(lines.greeting, "Bonjour");
    EXPECT_EQ(lines.name, "Mme. Camille Roux");
    EXPECT_EQ(lines.card, "Titulaire de la carte n° 4848000123");
    EXPECT_EQ(lines.points, "15 points collectifs");
}

// The entry itself names Camille Roux, yet the header stays without a name: an ordinary entry
// never supplies the identity here.
TEST(MemberCards, WithoutCollectiveCardTheHeaderShowsNoIdentityOrPoints) {
    const auto cards = screens::loyalty::prepareMemberCards({entry("1201", "as1", "2", "0")});
    EXPECT_FALSE(cards.collectiveCard.has_value());
    EXPECT_EQ(cards.entries.size(), 1u);
    const auto lines = screens::loyalty::headerLines(cards.identity, cards.collectiveCard);
    EXPECT_EQ(lines.greeting, "Bonjour");
    // The three optional lines are joined with "or", so the expectation holds only when all of
    // them are empty.
    EXPECT_FALSE(lines.name || lines.card || lines.points);
}

TEST(MemberCards, TheDropListCountsTheHeaderRowFirst) {
    const auto cards = screens::loyalty::prepareMemberCards(
        {entry("1", "a", "1", "0", "A"), entry("2", "b", "1", "0", "B"), entry("3", "c", "1", "0", "C")});
    // The list holds the positions to leave out, with the header at 1, A at 2, B at 3 and C at 4.
    // Dropping 2 and 4 leaves B; counting without the header would give another result.
    const auto shown = screens::loyalty::shownEntries(cards.entries, {2, 4});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->member.group->salesDescr, "B");
}

TEST(MemberCards, ARowOpensTheMerchantOfItsKeyInLowerCaseAOrS) {
    auto cards = screens::loyalty::prepareMemberCards(
        {entry("1201", "AS20005Bx", "3", "0"), entry("1202", std::nullopt, "3", "0")});
    const RowTap open = screens::loyalty::planRowTap(cards.entries[0]);
    EXPECT_EQ(open.open, RowTap::Open::Merchant);
    EXPECT_EQ(open.asnumber, "as20005Bx") << "other letters keep their case";
    EXPECT_EQ(screens::loyalty::planRowTap(cards.entries[1]).open, RowTap::Open::Refusal);

    // An entry without group names no merchant either.
    FidelityMember bare = entry("1", "x", "1", "0");
    // The merchant key "x" disappears with the group, while the 1 point keeps the entry in the
    // list. The row is therefore still there to be tapped, but has nothing to open.
    bare.group.reset();
    cards = screens::loyalty::prepareMemberCards({bare});
    EXPECT_EQ(cards.entries[0].isClickable, 0);
    EXPECT_EQ(screens::loyalty::planRowTap(cards.entries[0]).open, RowTap::Open::Refusal);
}
