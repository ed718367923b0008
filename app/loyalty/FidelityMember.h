#pragma once

// One entry of the loyalty service's answers: the member in one loyalty programme (a "group"). The
// service keeps one entry per programme the member belongs to: the association's collective card
// (group id "4848") and one per merchant whose own programme the member joined. Every entry repeats
// the member's identity and carries that programme's balance, in stamps or in euros.
//
// A field is the text of its element. An element holding only blanks, holding nothing, or holding
// elements where text is expected gives no text (nullopt); so does a missing element.

#include <optional>
#include <string>

namespace app {

// The group id of the association's collective card.
inline constexpr const char* kCollectiveCardGroup = "4848";

struct LoyaltyGroup {
    std::optional<std::string> id;          // the programme's identifier
    std::optional<std::string> idExternal;  // the merchant's `asnumber`, "A" and "S" maybe in capitals
    std::optional<std::string> salesDescr;  // the merchant's name as the service knows it

    friend bool operator==(const LoyaltyGroup&, const LoyaltyGroup&) = default;
};

struct FidelityMember {
    std::optional<std::string> idAlpha;  // the member's identifier at the service
    std::optional<std::string> gender, firstname, name, cardnumber;
    std::optional<std::string> nbPoint;   // stamps, as the service wrote them (collective points on the card)
    std::optional<std::string> nbCredit;  // credit in euros, as the service wrote it
    // Nullopt when the entry has no `group` element holding elements.
    std::optional<LoyaltyGroup> group;

    friend bool operator==(const FidelityMember&, const FidelityMember&) = default;
};

// A balance read as a number: the decimal number the text holds, blanks around it allowed. A missing
// text, or one that is not a finite number, counts as 0.
double balanceNumber(const std::optional<std::string>& text);

}  // namespace app
