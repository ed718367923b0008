#pragma once

// The members of the demo loyalty service (fixtures/loyalty.json): the association's account at the
// service, which the app's requests must sign with, and a few members, each holding the collective
// card and programmes at the edition's loyalty shops.

#include <string>
#include <string_view>
#include <vector>

#include "demo/Wire.h"

namespace demo {

// One programme of a member: its group and balances as the service writes them.
struct LoyaltyProgramme {
    std::string group;       // the programme's id ("4848": the collective card)
    std::string idExternal;  // the shop's asnumber as the service writes it (empty: tied to no shop)
    std::string salesDescr;
    std::string nbPoint, nbCredit;
};

struct LoyaltyMember {
    std::string idAlpha, gender, firstname, name, email, cardnumber;
    bool listForm = true;      // its member answers are a `list` (else one FidelityMember element)
    bool declaration = false;  // its answers start with an XML declaration
    // The collective card first, then the shops' programmes, in answer order.
    std::vector<LoyaltyProgramme> programmes;
};

struct LoyaltyAccount {
    std::string accountCode, login, password;
    std::vector<LoyaltyMember> members;

    // The value of the Authorization header the service accepts.
    std::string authorization() const;
    const LoyaltyMember* byIdAlpha(std::string_view idAlpha) const;
    const LoyaltyMember* bySignIn(std::string_view email, std::string_view cardnumber) const;
};

// Reads fixtures/loyalty.json; throws std::runtime_error naming the file and what is wrong.
LoyaltyAccount loadLoyaltyAccount(const std::string& path);

// The asnumber form of a shop key: every "A" turned into "a" and every "S" into "s".
std::string asnumberOf(std::string_view idExternal);

}  // namespace demo
