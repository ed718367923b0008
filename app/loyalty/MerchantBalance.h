#pragma once

// The shopper's loyalty balance at the merchant shown on the merchant page: whether the page asks
// (fetchMerchantBalance, app/loyalty/LoyaltyClient.h), what the answer shows, and the sign-out that
// follows an answer refusing the member.
//
// Conditions, in this order: the edition's `hasfidelity` is 1 (else the member store is not even
// read); a member is stored (loadAdelyaUser, which sets `isUserConnected` and `userAdelyaIdAlpha`);
// the merchant's `fidind` is not "--". At most one request per page build.
//
// The answer:
//   a balance    stamps win over credit: `nbPoint` above 0 shows it with "tampons" (above 1) or
//                "tampon", else `nbCredit` above 0 with "euros" or "euro"; then "CUMULÉS CHEZ"
//                (above 1) or "CUMULÉ CHEZ", and "CE COMMERÇANT". Neither above 0: nothing;
//   "3008"       the member holds nothing here: nothing, and the member stays signed in;
//   another error answer (another code, none, fewer than three children)
//                the alert "Erreur" / "Une erreur s'est produite. Vous avez été déconnecté du
//                programme fidelité." with "OK"; only "OK" signs the member out (the loyalty card
//                scene removed, the store dropped), any other dismissal signs nobody out;
//   no answer, an answer that is not XML, one whose root has no child, or one with a `code` of
//                "ERROR" further down: nothing, nobody signed out.

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "app/AppContext.h"
#include "app/loyalty/LoyaltyAnswers.h"
#include "platform/core/Life.h"
#include "platform/native/NativeViews.h"

namespace app {

inline constexpr const char* kBalanceErrorTitle = "Erreur";
inline constexpr const char* kBalanceErrorMessage =
    "Une erreur s'est produite. Vous avez été déconnecté du programme fidelité.";

// The idAlpha to ask with, when the three conditions hold.
std::optional<std::string> balanceMember(AppContext& ctx, const std::string& fidind);

// What the badge shows.
struct BalanceBadge {
    std::string number;  // the balance in its shortest decimal form
    std::string unit;    // "tampon(s)" or "euro(s)"
    std::string line1;   // "CUMULÉ(S) CHEZ"
    std::string line2;   // "CE COMMERÇANT"
    friend bool operator==(const BalanceBadge&, const BalanceBadge&) = default;
};
struct BalanceSignOut {};
using BalanceShown = std::variant<std::monostate, BalanceBadge, BalanceSignOut>;

BalanceShown balanceShown(const MerchantBalanceResult& result);

// The sign-out alert; its "OK" removes the loyalty card scene, runs removeUserID and turns the
// activity indicator off.
void showBalanceSignOutAlert(AppContext& ctx);

// Checks the conditions and, when they hold, asks; `badge` gets what to show, while `owner` lives.
// True when the request left.
bool askMerchantBalance(AppContext& ctx, const std::string& fidind, const std::string& asnumber,
                        std::function<void(const BalanceBadge&)> badge, platform::Watch owner);

}  // namespace app
