/*
 * Reads a basket summary out of a web address in a chain of steps, percent-decoding, Base64, then
 * JSON, where the first step that fails ends with nothing, while a bad field in a good object only
 * leaves that field empty.
 */
#include "shell/basket/BasketSummary.h"

#include <climits>
#include <cmath>

#include "platform/data/Encoding.h"
#include "platform/data/Json.h"

namespace shell {

namespace {

constexpr std::string_view kCarrier = "contenu=";

std::optional<int> wholeCount(const platform::Json& summary) {
    const auto n = platform::jsonNumber(summary, "nbProd");
    // The range is tested before the cast because converting a double that int cannot hold is
    // undefined. 3.0 gives 3, while 2.5 and 3e9 give nothing.
    if (!n || !std::isfinite(*n) || std::trunc(*n) != *n || *n < INT_MIN || *n > INT_MAX) return std::nullopt;
    return static_cast<int>(*n);
}

}  // namespace

std::optional<BasketSummary> basketSummaryIn(std::string_view address) {
    const size_t at = address.find(kCarrier);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string carried = platform::percentDecode(address.substr(at + kCarrier.size()));
    const auto json = platform::base64Decode(carried);
    if (!json) return std::nullopt;
    const platform::JsonResult parsed = platform::parseJson(*json);
    if (!parsed.ok || !parsed.value.is_object()) return std::nullopt;
    BasketSummary summary;
    summary.nbProd = wholeCount(parsed.value);
    summary.typePanier = platform::jsonString(parsed.value, "typePanier");
    return summary;
}

}  // namespace shell
