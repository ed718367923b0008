/*
 * Decides whether to ask for the shopper's balance at a merchant, and turns the answer into a
 * badge, a sign-out alert or nothing. askMerchantBalance gets the idAlpha from balanceMember,
 * sends the request and passes the result through balanceShown, which only decides and touches no
 * state. The sign-out itself waits for the alert's "OK".
 */
#include "app/loyalty/MerchantBalance.h"

#include <charconv>

#include "app/kit/TextCleaning.h"
#include "app/loyalty/AdelyaUsers.h"
#include "app/loyalty/LoyaltyClient.h"
#include "app/scene/SceneNames.h"

namespace app {

namespace {

// to_chars without a precision gives the shortest text that reads back as the same double, with a
// point whatever the locale: 3.0 gives "3" and 12.5 gives "12.5". Such a text is at most 24
// characters long, so the buffer cannot run out.
std::string shortest(double value) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

BalanceBadge badgeOf(double number, const char* one, const char* many) {
    // Anything above 1 is plural, fractions included: 1 gives "euro", 1.5 gives "euros".
    const bool plural = number > 1;
    return {shortest(number), plural ? many : one, gsubs(plural ? "cumulés chez" : "cumulé chez", "up"),
            gsubs("ce commerçant", "up")};
}

}  // namespace

std::optional<std::string> balanceMember(AppContext& ctx, const std::string& fidind) {
    if (ctx.config.hasfidelity != 1) return std::nullopt;
    if (!loadAdelyaUser(ctx)) return std::nullopt;
    if (fidind == "--") return std::nullopt;
    // Read only after loadAdelyaUser has succeeded, since that call fills it.
    return ctx.session.userAdelyaIdAlpha;
}

BalanceShown balanceShown(const MerchantBalanceResult& result) {
    if (std::holds_alternative<ServiceError>(result)) return BalanceSignOut{};
    const auto* balance = std::get_if<MerchantBalance>(&result);
    // NoBalance and NetworkFailure leave the pointer null and end here. An absent code compares
    // unequal to "ERROR", so it does not hide the balance.
    if (!balance || balance->code == "ERROR") return std::monostate{};
    // With nbPoint 3 and nbCredit 12.5 the badge reads "3 tampons" and the credit is not shown.
    if (balance->nbPoint > 0) return badgeOf(balance->nbPoint, "tampon", "tampons");
    if (balance->nbCredit > 0) return badgeOf(balance->nbCredit, "euro", "euros");
    return std::monostate{};
}

void showBalanceSignOutAlert(AppContext& ctx) {
    ctx.sys.native.showAlert(kBalanceErrorTitle, kBalanceErrorMessage, {"OK"},
                             [&ctx](const platform::AlertResult& closed) {
                                 // Button indexes start at 1, so 1 is "OK", the only button.
                                 if (closed.dismissed || closed.index != 1) return;
                                 ctx.sys.scenes.removeScene(scene::PAGE_Fidelite);
                                 removeUserID(ctx);
                                 ctx.sys.native.setActivityIndicator(false);
                             });
}

bool askMerchantBalance(AppContext& ctx, const std::string& fidind, const std::string& asnumber,
                        std::function<void(const BalanceBadge&)> badge, platform::Watch owner) {
    const auto idAlpha = balanceMember(ctx, fidind);
    // No request leaves, so badge will not be called.
    if (!idAlpha) return false;
    fetchMerchantBalance(
        ctx, *idAlpha, asnumber,
        [&ctx, badge = std::move(badge)](const MerchantBalanceResult& result) {
            const BalanceShown shown = balanceShown(result);
            if (std::holds_alternative<BalanceSignOut>(shown)) {
                // The alert is given no owner, so its "OK" still signs the member out if the page
                // closes meanwhile.
                showBalanceSignOutAlert(ctx);
            } else if (const auto* b = std::get_if<BalanceBadge>(&shown); b && badge) {
                // An answer with nothing to show calls nobody, so the page cannot tell it from one
                // still awaited.
                badge(*b);
            }
        },
        std::move(owner));
    return true;
}

}  // namespace app
