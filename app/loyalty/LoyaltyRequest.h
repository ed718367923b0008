#pragma once

// The wire form of the requests to the outside loyalty service. Every request is a POST with an
// empty body to the service's host + "apiv1/webapi.do"; the data travel in the query string, as XML:
//
//   ?format=xml&d=<adelyaapicall action='search' />&details=<FidelityMember>...</FidelityMember>
//
// `d` names the action ("search" or "show"); `details` is one FidelityMember element holding the
// request's fields without blanks between the tags. Each value put into an element is first
// escaped as XML text, then percent-encoded byte by byte (all but ASCII letters, digits and
// "-._~"), so that no value can end its element or the query parameter, nor add a key. The whole
// query then goes through hex_encode ("<", ">", "/", blank and "'" as "%3c", "%3e", "%2f", "%20",
// "%27"); "?", "&" and "=" stay.
//
// The request element is `cardNumber` with a capital N (the answers carry `cardnumber`).
//
// Every request carries the header Authorization: "Basic " + Base64 of the account code, ";", the
// login, ":" and the password, joined when the request is built. The address holds the member's
// e-mail and card number and the header the account's password: neither is ever printed.

#include <string>
#include <string_view>

#include "app/loyalty/LoyaltySettings.h"

namespace app {

// The address of the service's web API: the host + "apiv1/webapi.do".
std::string loyaltyEndpoint(const LoyaltySettings& settings);
// The value of the Authorization header.
std::string loyaltyAuthorization(const LoyaltySettings& settings);

// A value as it is put into an element of the details: XML-escaped ("&", "<", ">", '"' and "'" as
// character references, see htmlText), then percent-encoded.
std::string loyaltyValue(std::string_view text);

// The addresses of the four requests.
// 1, search: <email>, <cardNumber> (typed at sign-in).
std::string searchMemberUrl(const LoyaltySettings& settings, std::string_view email,
                            std::string_view cardNumber);
// 2, show: <email>, <cardNumber>.
std::string fetchIdAlphaUrl(const LoyaltySettings& settings, std::string_view email,
                            std::string_view cardNumber);
// 3, show: <idAlpha> (the stored member).
std::string fetchMemberCardsUrl(const LoyaltySettings& settings, std::string_view idAlpha);
// 4, show: <idAlpha>, then <group><idExternal> = the merchant's asnumber.
std::string fetchMerchantBalanceUrl(const LoyaltySettings& settings, std::string_view idAlpha,
                                    std::string_view asnumber);

}  // namespace app
