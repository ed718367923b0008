/*
 * Reads the loyalty service's XML answers into result types. Member data passes through
 * readFidelityMember, which takes each field through textOf so that missing and unusable elements
 * look alike. The card and balance readers report unparsable XML as a network failure and test for
 * an error answer before reading members; the search and idAlpha readers fold every failure into
 * their one negative result.
 */
#include "app/loyalty/LoyaltyAnswers.h"

namespace app {

namespace {

using platform::XmlElement;

// The text of a field's element: nullopt for an element holding elements, nothing, or only blanks
// (the XML reader gives no value for blank text).
std::optional<std::string> textOf(const XmlElement* e) {
    // Null is accepted so that the result of a child() lookup can be passed straight in.
    if (!e || !e->children.empty()) return std::nullopt;
    return e->value;
}

// Whether the root is an error answer: its first child element is `code` with the text "ERROR".
bool isErrorAnswer(const XmlElement& root) {
    // Only the first child counts: a `code` further down does not make the answer an error.
    return !root.children.empty() && root.children[0].name == "code" && root.children[0].value == "ERROR";
}

// The errorCode of an error answer: the text of its third child element when that one is `errorCode`.
std::optional<std::string> errorCodeOf(const XmlElement& root) {
    // The place is fixed as well, so an error answer laid out otherwise still counts as an error,
    // only without a code.
    if (root.children.size() < 3 || root.children[2].name != "errorCode") return std::nullopt;
    return textOf(&root.children[2]);
}

// A `list` root gives one entry for each FidelityMember child, and a root that is itself a
// FidelityMember gives one. Any other root gives none, which is not reported as a failure.
std::vector<FidelityMember> entriesOf(const XmlElement& root) {
    std::vector<FidelityMember> out;
    if (root.name == "list") {
        for (const XmlElement* e : root.childrenNamed("FidelityMember"))
            out.push_back(readFidelityMember(*e));
    } else if (root.name == "FidelityMember") {
        out.push_back(readFidelityMember(root));
    }
    return out;
}

}  // namespace

FidelityMember readFidelityMember(const XmlElement& element) {
    FidelityMember m;
    m.idAlpha = textOf(element.child("idAlpha"));
    m.gender = textOf(element.child("gender"));
    m.firstname = textOf(element.child("firstname"));
    m.name = textOf(element.child("name"));
    m.cardnumber = textOf(element.child("cardnumber"));
    m.nbPoint = textOf(element.child("nbPoint"));
    m.nbCredit = textOf(element.child("nbCredit"));
    // A group that has child elements is kept even when none of the three fields has a text.
    if (const XmlElement* g = element.child("group"); g && !g->children.empty()) {
        m.group = LoyaltyGroup{textOf(g->child("id")), textOf(g->child("idExternal")),
                               textOf(g->child("salesDescr"))};
    }
    return m;
}

std::vector<FidelityMember> readMemberEntries(std::string_view body) {
    const auto doc = platform::parseXml(body);
    if (!doc.ok) return {};
    return entriesOf(doc.root);
}

SearchResult readSearchAnswer(std::string_view body) {
    const auto doc = platform::parseXml(body);
    const auto& children = doc.root.children;
    const bool found = doc.ok && !children.empty() && children[0].name == "code" && children[0].value == "OK";
    return found ? SearchResult::Found : SearchResult::NotFound;
}

IdAlphaResult readIdAlphaAnswer(std::string_view body) {
    const auto entries = readMemberEntries(body);
    // Only the first entry is consulted, since every entry repeats the member's identity; an
    // idAlpha found only in a later one is not used.
    if (entries.empty() || !entries.front().idAlpha) return NoIdAlpha{};
    return IdAlpha{*entries.front().idAlpha};
}

MemberCardsResult readMemberCardsAnswer(std::string_view body) {
    const auto doc = platform::parseXml(body);
    if (!doc.ok) return NetworkFailure{};
    // Without this test an error answer would pass for a member list.
    if (isErrorAnswer(doc.root)) return ServiceError{errorCodeOf(doc.root)};
    return MemberList{entriesOf(doc.root)};
}

MerchantBalanceResult readBalanceAnswer(std::string_view body) {
    const auto doc = platform::parseXml(body);
    if (!doc.ok) return NetworkFailure{};
    if (isErrorAnswer(doc.root)) {
        auto code = errorCodeOf(doc.root);
        // An error answer without a code compares unequal here and goes on as a ServiceError
        // holding nullopt.
        if (code == "3008") return NoBalance{};
        return ServiceError{std::move(code)};
    }
    MerchantBalance b;
    // The root is read as the entry whatever its name; fields it lacks stay nullopt, and the
    // balances below then become 0.
    b.entry = readFidelityMember(doc.root);
    // The entry keeps the service's own text beside the number, so a caller can tell a missing
    // balance from a written 0.
    b.nbPoint = balanceNumber(b.entry.nbPoint);
    b.nbCredit = balanceNumber(b.entry.nbCredit);
    b.code = textOf(doc.root.child("code"));
    return b;
}

}  // namespace app
