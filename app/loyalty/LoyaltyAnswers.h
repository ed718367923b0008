#pragma once

// Readers of the loyalty service's XML answers, each giving the typed result its request's callers
// use. They read the body of an answer whose status was 2xx (the client reports any other status,
// and no answer at all, as a NetworkFailure before a reader runs).
//
// Answer forms:
// - search answer: an element whose first child element is `code`; the text "OK" means the service
//   has a member with that e-mail address and card number;
// - error answer: an element whose first child element is `code` with the text "ERROR"; its third
//   child element is `errorCode`, whose text names the error ("3008" to the balance request: the
//   merchant runs a programme, the member has no balance there);
// - member answer: one `FidelityMember` element, or a `list` element whose `FidelityMember`
//   children are the entries; an answer is a list when its root element is named `list` (an XML
//   declaration or a blank may come first);
// - balance answer: one `FidelityMember` element, the member's entry at the merchant asked for.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/loyalty/FidelityMember.h"
#include "platform/data/Xml.h"

namespace app {

// No usable answer: none came, its status was not 2xx, or (member list and balance) its body is not
// XML. Nothing is retried and the stored member stays.
struct NetworkFailure {};
// The service refused the stored member: an error answer, with its errorCode text when it has one.
struct ServiceError {
    std::optional<std::string> errorCode;
};
// The balance request's errorCode "3008": the member has no balance at that merchant.
struct NoBalance {};

enum class SearchResult { Found, NotFound, NetworkFailure };

struct IdAlpha {
    std::string value;
};
struct NoIdAlpha {};
using IdAlphaResult = std::variant<IdAlpha, NoIdAlpha, NetworkFailure>;

// The member's entries in answer order.
struct MemberList {
    std::vector<FidelityMember> entries;
};
using MemberCardsResult = std::variant<MemberList, ServiceError, NetworkFailure>;

// The member's entry at one merchant, with its balances read as numbers (see balanceNumber).
struct MerchantBalance {
    FidelityMember entry;
    double nbPoint = 0;
    double nbCredit = 0;
    // The text of the root's `code` element when it has one that is not its first child (an answer
    // that is not an error answer may still say "ERROR" there; the merchant page then shows nothing).
    std::optional<std::string> code;
};
using MerchantBalanceResult = std::variant<MerchantBalance, NoBalance, ServiceError, NetworkFailure>;

// One FidelityMember element as an entry: each child element becomes the field of its name (the
// first of that name counts; unknown names are ignored).
FidelityMember readFidelityMember(const platform::XmlElement& element);

// The entries of a member answer, in document order: the FidelityMember children of a `list` root,
// or the root alone when it is a FidelityMember element; none otherwise (an error answer, a body
// that is not XML).
std::vector<FidelityMember> readMemberEntries(std::string_view body);

// Request 1: Found when the root's first child element is `code` with the text "OK"; every other
// answer, one that is not XML included, is NotFound.
SearchResult readSearchAnswer(std::string_view body);
// Request 2: the first entry's idAlpha when it is a text; NoIdAlpha when there is none (no entry,
// an entry without idAlpha, an error answer, a body that is not XML).
IdAlphaResult readIdAlphaAnswer(std::string_view body);
// Request 3: a ServiceError for an error answer, else the member list (maybe empty); a body that is
// not XML is a NetworkFailure.
MemberCardsResult readMemberCardsAnswer(std::string_view body);
// Request 4: for an error answer, NoBalance when its third child element is `errorCode` with the
// text "3008" and a ServiceError otherwise (also with fewer than three children); any other answer
// is the root read as the member's entry. A body that is not XML is a NetworkFailure.
MerchantBalanceResult readBalanceAnswer(std::string_view body);

}  // namespace app
