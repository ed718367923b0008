// The loyalty service's answers read into the results the screens use: the search answer, the member
// answer in its two forms, the error answer and its third child, "3008", blank texts, answers after an
// XML declaration and bodies that are not XML.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

#include "app/loyalty/LoyaltyAnswers.h"

namespace {

using app::FidelityMember;

// One entry in a short form: idAlpha/group id/idExternal/nbPoint/nbCredit, "-" for no text.
std::string brief(const FidelityMember& m) {
    auto t = [](const std::optional<std::string>& s) { return s ? *s : std::string("-"); };
    const std::string group = m.group ? t(m.group->id) + "/" + t(m.group->idExternal) : "no group";
    return t(m.idAlpha) + "/" + group + "/" + t(m.nbPoint) + "/" + t(m.nbCredit);
}

std::string describe(app::SearchResult r) {
    return r == app::SearchResult::Found      ? "found"
           : r == app::SearchResult::NotFound ? "not found"
                                              : "network failure";
}

std::string describe(const app::MemberCardsResult& r) {
    if (std::holds_alternative<app::NetworkFailure>(r)) return "network failure";
    if (auto* e = std::get_if<app::ServiceError>(&r)) return "service error " + e->errorCode.value_or("-");
    std::string out = "members";
    for (const auto& m : std::get<app::MemberList>(r).entries) out += " " + brief(m);
    return out;
}

std::string describe(const app::MerchantBalanceResult& r) {
    if (std::holds_alternative<app::NetworkFailure>(r)) return "network failure";
    if (std::holds_alternative<app::NoBalance>(r)) return "no balance";
    if (auto* e = std::get_if<app::ServiceError>(&r)) return "service error " + e->errorCode.value_or("-");
    const auto& b = std::get<app::MerchantBalance>(r);
    std::ostringstream s;
    s << "balance " << b.nbPoint << " " << b.nbCredit << " " << brief(b.entry);
    return s.str();
}

std::string describe(const app::IdAlphaResult& r) {
    if (std::holds_alternative<app::NetworkFailure>(r)) return "network failure";
    if (std::holds_alternative<app::NoIdAlpha>(r)) return "none";
    return "idAlpha " + std::get<app::IdAlpha>(r).value;
}

std::string entry(const std::string& idAlpha, const std::string& group, const std::string& idExternal,
                  const std::string& nbPoint, const std::string& nbCredit = "0") {
    return "<FidelityMember><idAlpha>" + idAlpha +
           "</idAlpha><gender>Mme</gender><firstname>Camille</firstname><name>Roux</name>"
           "<cardnumber>4848000123</cardnumber><nbPoint>" +
           nbPoint + "</nbPoint><nbCredit>" + nbCredit + "</nbCredit><group><id>" + group +
           "</id><idExternal>" + idExternal +
           "</idExternal><salesDescr>Le Bistrot du Lac</salesDescr></group></FidelityMember>";
}

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const std::string kCollective = entry("ADL7", "4848", "", "120");
const std::string kShop = entry("ADL7", "1201", "AS20005", "3");

std::string error(const std::string& children) {
    return "<result><code>ERROR</code>" + children + "</result>";
}

// One answer and what its reader gives, in the short form of describe.
struct AnswerCase {
    const char* what;
    std::string body;
    std::string expected;
};

class SearchAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SearchAnswer, FindsTheMemberOnlyOnCodeOk) {
    EXPECT_EQ(describe(app::readSearchAnswer(GetParam().body)), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SearchAnswer,
    ::testing::Values(
        AnswerCase{"OK", "<result><code>OK</code><message>Membre trouvé</message></result>", "found"},
        AnswerCase{"after a declaration", kDeclaration + "<result><code>OK</code></result>", "found"},
        AnswerCase{"other text", "<result><code>KO</code></result>", "not found"},
        AnswerCase{"lower-case ok", "<result><code>ok</code></result>", "not found"},
        AnswerCase{"error answer", error("<message>x</message><errorCode>3002</errorCode>"), "not found"},
        AnswerCase{"other first child", "<result><message>x</message><code>OK</code></result>", "not found"},
        AnswerCase{"no child", "<result>OK</result>", "not found"},
        AnswerCase{"not XML", "<html><body>Service indisponible", "not found"},
        AnswerCase{"empty body", "", "not found"}));

class MemberCardsAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(MemberCardsAnswer, GivesTheListAnErrorOrAFailure) {
    EXPECT_EQ(describe(app::readMemberCardsAnswer(GetParam().body)), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MemberCardsAnswer,
    ::testing::Values(
        AnswerCase{"single element", kCollective, "members ADL7/4848/-/120/0"},
        AnswerCase{"list of one", "<list>" + kCollective + "</list>", "members ADL7/4848/-/120/0"},
        AnswerCase{"list in answer order", "<list>" + kCollective + kShop + "</list>",
                   "members ADL7/4848/-/120/0 ADL7/1201/AS20005/3/0"},
        AnswerCase{"list after a declaration and blanks",
                   kDeclaration + "\n  <list>\n" + kShop + "\n</list>\n", "members ADL7/1201/AS20005/3/0"},
        AnswerCase{"single element after a declaration", kDeclaration + kShop,
                   "members ADL7/1201/AS20005/3/0"},
        AnswerCase{"other children of a list are no entries", "<list><code>OK</code>" + kShop + "</list>",
                   "members ADL7/1201/AS20005/3/0"},
        AnswerCase{"empty list", "<list></list>", "members"},
        AnswerCase{"a root of another name is no entry", "<member>" + kShop + "</member>", "members"},
        AnswerCase{"blank idExternal and nbPoint are no text", entry("ADL7", "1205", "  \n\t", " "),
                   "members ADL7/1205/-/-/0"},
        AnswerCase{"error with three children",
                   error("<message>Membre inconnu</message><errorCode>3004</errorCode>"),
                   "service error 3004"},
        AnswerCase{"error 3008 is an error here", error("<message>x</message><errorCode>3008</errorCode>"),
                   "service error 3008"},
        AnswerCase{"error with two children", error("<errorCode>3004</errorCode>"), "service error -"},
        AnswerCase{"error with one child", error(""), "service error -"},
        AnswerCase{"error after a declaration", kDeclaration + error("<m/><errorCode>9</errorCode>"),
                   "service error 9"},
        AnswerCase{"not XML", "<html><body>502 Bad Gateway", "network failure"},
        AnswerCase{"empty body", "", "network failure"}));

class IdAlphaAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(IdAlphaAnswer, GivesTheFirstEntrysIdAlpha) {
    EXPECT_EQ(describe(app::readIdAlphaAnswer(GetParam().body)), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, IdAlphaAnswer,
    ::testing::Values(
        AnswerCase{"single element", kShop, "idAlpha ADL7"},
        AnswerCase{"list: the first entry", "<list>" + entry("ADL1", "4848", "", "1") + kShop + "</list>",
                   "idAlpha ADL1"},
        AnswerCase{"list of one after a declaration", kDeclaration + "<list>" + kShop + "</list>",
                   "idAlpha ADL7"},
        AnswerCase{"first entry without idAlpha",
                   "<list><FidelityMember><name>X</name></FidelityMember>" + kShop + "</list>", "none"},
        AnswerCase{"blank idAlpha", entry("   ", "4848", "", "1"), "none"},
        AnswerCase{"empty list", "<list/>", "none"},
        AnswerCase{"error answer", error("<message>x</message><errorCode>3002</errorCode>"), "none"},
        AnswerCase{"not XML", "Service Unavailable", "none"}));

class BalanceAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(BalanceAnswer, GivesTheEntryNoBalanceAnErrorOrAFailure) {
    EXPECT_EQ(describe(app::readBalanceAnswer(GetParam().body)), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BalanceAnswer,
    ::testing::Values(
        AnswerCase{"stamps", kShop, "balance 3 0 ADL7/1201/AS20005/3/0"},
        AnswerCase{"credit after a declaration", kDeclaration + entry("ADL7", "1202", "as20012", "0", "2.5"),
                   "balance 0 2.5 ADL7/1202/as20012/0/2.5"},
        AnswerCase{"missing and non-numeric balances count as 0",
                   "<FidelityMember><idAlpha>A</idAlpha><nbPoint>trois</nbPoint></FidelityMember>",
                   "balance 0 0 A/no group/trois/-"},
        AnswerCase{"3008 third", error("<message>Aucun solde</message><errorCode>3008</errorCode>"),
                   "no balance"},
        AnswerCase{"3008 with a fourth child", error("<m/><errorCode>3008</errorCode><x/>"), "no balance"},
        AnswerCase{"another code", error("<message>Membre inconnu</message><errorCode>3004</errorCode>"),
                   "service error 3004"},
        AnswerCase{"3008 second is no errorCode", error("<errorCode>3008</errorCode>"), "service error -"},
        AnswerCase{"3008 third but another name", error("<m/><code>3008</code>"), "service error -"},
        AnswerCase{"one child", error(""), "service error -"},
        AnswerCase{"code other than ERROR is no error", "<result><code>OK</code></result>",
                   "balance 0 0 -/no group/-/-"},
        AnswerCase{"root without child", "<FidelityMember/>", "balance 0 0 -/no group/-/-"},
        AnswerCase{"not XML", "<FidelityMember><nbPoint>3</nbPoint>", "network failure"}));

TEST(FidelityMemberReading, EachChildBecomesItsFieldAndElementsInsteadOfTextGiveNone) {
    const auto doc = platform::parseXml(
        "<FidelityMember><idAlpha>ADL7</idAlpha><gender>Mme</gender><firstname>Camille</firstname>"
        "<name><b>Roux</b></name><cardnumber></cardnumber><nbPoint>3</nbPoint><unknown>x</unknown>"
        "<group><id>1201</id><idExternal>AS20005</idExternal><salesDescr>L&apos;Atelier</salesDescr></group>"
        "</FidelityMember>");
    ASSERT_TRUE(doc.ok);
    const FidelityMember m = app::readFidelityMember(doc.root);
    EXPECT_EQ(m.idAlpha, "ADL7");
    EXPECT_EQ(m.gender, "Mme");
    EXPECT_EQ(m.firstname, "Camille");
    EXPECT_EQ(m.name, std::nullopt) << "an element holding elements is no text";
    EXPECT_EQ(m.cardnumber, std::nullopt) << "an empty element is no text";
    EXPECT_EQ(m.nbCredit, std::nullopt);
    ASSERT_TRUE(m.group);
    EXPECT_EQ(m.group->id, "1201");
    EXPECT_EQ(m.group->idExternal, "AS20005");
    EXPECT_EQ(m.group->salesDescr, "L'Atelier");

    const auto textGroup = platform::parseXml("<FidelityMember><group>4848</group></FidelityMember>");
    EXPECT_FALSE(app::readFidelityMember(textGroup.root).group) << "a group of text only is no record";
}

struct NumberCase {
    std::optional<std::string> text;
    double expected;
};

class BalanceNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(BalanceNumber, ReadsDecimalNumbersAndCountsTheRestAsZero) {
    EXPECT_EQ(app::balanceNumber(GetParam().text), GetParam().expected) << GetParam().text.value_or("(none)");
}

INSTANTIATE_TEST_SUITE_P(Table, BalanceNumber,
                         ::testing::Values(NumberCase{"3", 3}, NumberCase{"2.5", 2.5}, NumberCase{" 7\n", 7},
                                           NumberCase{"-1", -1}, NumberCase{"0", 0}, NumberCase{"1e2", 100},
                                           NumberCase{std::nullopt, 0}, NumberCase{"", 0},
                                           NumberCase{"trois", 0}, NumberCase{"3 tampons", 0},
                                           NumberCase{"2,5", 0}, NumberCase{"inf", 0}, NumberCase{"nan", 0}));

}  // namespace
