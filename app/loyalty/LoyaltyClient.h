#pragma once

// The app's client of the outside loyalty service: the four requests, each answered by a typed
// result. The loyalty card screen signs the member in (searchMember, then fetchIdAlpha with the same
// two values, then saveAdelyaUser and fetchMemberCards) and lists the member's balances
// (fetchMemberCards with the stored idAlpha); the merchant page shows the balance at one merchant
// (fetchMerchantBalance, when `hasfidelity` is 1, a member is stored and the merchant's `fidind`
// is not "--").
//
// Every request leaves at once and its callback runs later on the run loop; nothing is retried,
// cancelled or repeated here. A reply that comes after `owner` is gone is dropped. No answer, or an
// answer whose status is not 2xx, is a NetworkFailure (request 1 reports it too, so that a service
// that is down never reads as an unknown member). A failure is logged by request name and status
// only: the address holds the e-mail and card number, the header the account's password.

#include <functional>
#include <string>

#include "app/AppContext.h"
#include "app/loyalty/LoyaltyAnswers.h"
#include "platform/core/Life.h"

namespace app {

// Request 1, search: whether the service has a member with this e-mail and card number.
void searchMember(AppContext& ctx, const std::string& email, const std::string& cardNumber,
                  std::function<void(SearchResult)> done, platform::Watch owner = {});
// Request 2, show: the idAlpha of that member.
void fetchIdAlpha(AppContext& ctx, const std::string& email, const std::string& cardNumber,
                  std::function<void(IdAlphaResult)> done, platform::Watch owner = {});
// Request 3, show: the member's entries.
void fetchMemberCards(AppContext& ctx, const std::string& idAlpha,
                      std::function<void(MemberCardsResult)> done, platform::Watch owner = {});
// Request 4, show: the member's entry at the merchant `asnumber`.
void fetchMerchantBalance(AppContext& ctx, const std::string& idAlpha, const std::string& asnumber,
                          std::function<void(MerchantBalanceResult)> done, platform::Watch owner = {});

}  // namespace app
