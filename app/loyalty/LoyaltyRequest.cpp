/*
 * Builds the addresses and the Authorization header of the loyalty requests from the settings and
 * the caller's values. Each request function lists its fields through field, which escapes the
 * values, and url wraps them in the query and encodes the whole. The functions keep no state, so
 * the same input gives the same text.
 */
#include "app/loyalty/LoyaltyRequest.h"

#include "app/kit/Encoders.h"
#include "app/kit/Escapes.h"
#include "platform/data/Encoding.h"

namespace app {

namespace {

constexpr std::string_view kSearchAction = "<adelyaapicall action='search' />";
constexpr std::string_view kShowAction = "<adelyaapicall action='show' />";

// Puts inner in as it stands, so it may hold further elements; a plain value goes through field
// instead.
std::string element(std::string_view tag, std::string_view inner) {
    return "<" + std::string(tag) + ">" + std::string(inner) + "</" + std::string(tag) + ">";
}

std::string field(std::string_view tag, std::string_view value) {
    return element(tag, loyaltyValue(value));
}

std::string url(const LoyaltySettings& settings, std::string_view action, const std::string& fields) {
    const std::string query =
        "?format=xml&d=" + std::string(action) + "&details=" + element("FidelityMember", fields);
    // hex_encode runs last and over the query alone: the slashes of the endpoint must stay, while
    // those of the closing tags are encoded.
    return loyaltyEndpoint(settings) + hex_encode(query);
}

}  // namespace

std::string loyaltyEndpoint(const LoyaltySettings& settings) {
    return settings.host + "apiv1/webapi.do";
}

std::string loyaltyAuthorization(const LoyaltySettings& settings) {
    // In Basic credentials the first colon ends the user part, so neither the account code nor the
    // login may contain one.
    return "Basic " + base64encode(settings.accountCode + ";" + settings.login + ":" + settings.password);
}

std::string loyaltyValue(std::string_view text) {
    // The order matters: escaping first lets the "&" and ";" of the character references be
    // percent-encoded too, so they cannot split the query. The "@" of an e-mail becomes "%40".
    return platform::percentEncode(htmlText(text), "-._~");
}

std::string searchMemberUrl(const LoyaltySettings& settings, std::string_view email,
                            std::string_view cardNumber) {
    return url(settings, kSearchAction, field("email", email) + field("cardNumber", cardNumber));
}

std::string fetchIdAlphaUrl(const LoyaltySettings& settings, std::string_view email,
                            std::string_view cardNumber) {
    return url(settings, kShowAction, field("email", email) + field("cardNumber", cardNumber));
}

std::string fetchMemberCardsUrl(const LoyaltySettings& settings, std::string_view idAlpha) {
    return url(settings, kShowAction, field("idAlpha", idAlpha));
}

std::string fetchMerchantBalanceUrl(const LoyaltySettings& settings, std::string_view idAlpha,
                                    std::string_view asnumber) {
    // The group uses element because field would escape the inner tags. With idAlpha "A1" and
    // asnumber "42" the fields are
    // <idAlpha>A1</idAlpha><group><idExternal>42</idExternal></group>.
    return url(settings, kShowAction,
               field("idAlpha", idAlpha) + element("group", field("idExternal", asnumber)));
}

}  // namespace app
