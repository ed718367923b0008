/*
 * Turns loyalty.json into a LoyaltyAccount and answers the lookups made on it. loadLoyaltyAccount
 * reads field by field through two strict helpers, so a missing or mistyped field stops the load
 * with an error naming its place instead of passing on as an empty value. The lookups then scan
 * the loaded members in file order and return pointers into that vector, which stay valid only
 * while it is left unchanged.
 */
#include "demo/LoyaltyMembers.h"

#include <algorithm>
#include <stdexcept>

#include "demo/Fixture.h"

namespace demo {

namespace {

// The object test comes first so that an entry of another JSON type gives this same error rather
// than one from the JSON library.
std::string text(const Json& j, const char* key, const std::string& where) {
    if (!j.is_object() || !j.contains(key) || !j.at(key).is_string())
        throw std::runtime_error("demo fixtures: loyalty.json: " + where + ": field \"" + key +
                                 "\" is missing or not a text");
    return j.at(key).get<std::string>();
}

bool flag(const Json& j, const char* key, const std::string& where) {
    if (!j.contains(key) || !j.at(key).is_boolean())
        throw std::runtime_error("demo fixtures: loyalty.json: " + where + ": field \"" + key +
                                 "\" is missing or not true or false");
    return j.at(key).get<bool>();
}

}  // namespace

std::string LoyaltyAccount::authorization() const {
    // Joins the parts before encoding: code "7", login "bob" and password "x" give the base64 of
    // "7;bob:x".
    return "Basic " + base64Encode(accountCode + ";" + login + ":" + password);
}

// Exact, case-sensitive match; with duplicate ids the first in the file wins, and null means no
// such member.
const LoyaltyMember* LoyaltyAccount::byIdAlpha(std::string_view idAlpha) const {
    auto it =
        std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.idAlpha == idAlpha; });
    return it == members.end() ? nullptr : &*it;
}

// Both values must belong to the same member; a right e-mail with another member's card gives
// null.
const LoyaltyMember* LoyaltyAccount::bySignIn(std::string_view email, std::string_view cardnumber) const {
    auto it = std::find_if(members.begin(), members.end(),
                           [&](const auto& m) { return m.email == email && m.cardnumber == cardnumber; });
    return it == members.end() ? nullptr : &*it;
}

LoyaltyAccount loadLoyaltyAccount(const std::string& path) {
    const Json j = readFixtureJson(path);
    LoyaltyAccount a;
    // A missing section becomes an empty object, so the error comes from the first field read in
    // it.
    const Json& account = j.value("account", Json::object());
    a.accountCode = text(account, "accountCode", "account");
    a.login = text(account, "login", "account");
    a.password = text(account, "password", "account");
    const Json& card = j.value("collectiveCard", Json::object());
    const std::string cardGroup = text(card, "group", "collectiveCard");
    const std::string cardName = text(card, "salesDescr", "collectiveCard");
    for (const auto& m : j.value("members", Json::array())) {
        LoyaltyMember member;
        member.idAlpha = text(m, "idAlpha", "member");
        // Read first so that later errors can say which member they concern.
        const std::string where = "member " + member.idAlpha;
        member.gender = text(m, "gender", where);
        member.firstname = text(m, "firstname", where);
        member.name = text(m, "name", where);
        member.email = text(m, "email", where);
        member.cardnumber = text(m, "cardnumber", where);
        const std::string form = text(m, "form", where);
        if (form != "list" && form != "single")
            throw std::runtime_error("demo fixtures: loyalty.json: " + where + ": form is list or single");
        member.listForm = form == "list";
        member.declaration = flag(m, "declaration", where);
        // The collective card goes in before the shops' programmes, with an empty idExternal that
        // keeps it out of the lookup by shop.
        member.programmes.push_back({cardGroup, "", cardName, text(m, "collectivePoints", where), "0"});
        for (const auto& p : m.value("programmes", Json::array())) {
            member.programmes.push_back({text(p, "group", where), text(p, "idExternal", where),
                                         text(p, "salesDescr", where), text(p, "nbPoint", where),
                                         text(p, "nbCredit", where)});
        }
        // The single form writes only the front programme, so further ones would silently vanish
        // from the answer.
        if (!member.listForm && member.programmes.size() != 1)
            throw std::runtime_error("demo fixtures: loyalty.json: " + where +
                                     ": a single-element answer holds the collective card alone");
        a.members.push_back(std::move(member));
    }
    return a;
}

// Only these two capitals change: "AS12B" becomes "as12B". Compare two keys by converting both.
std::string asnumberOf(std::string_view idExternal) {
    std::string out(idExternal);
    for (char& c : out) {
        if (c == 'A') c = 'a';
        if (c == 'S') c = 's';
    }
    return out;
}

}  // namespace demo
