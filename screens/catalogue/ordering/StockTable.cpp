/*
 * Reads stock figures from loosely typed JSON and always ends with an int from 0 up. `productItem`
 * takes the item out of the reply, `productStock` picks the figure that applies and `wholeStock`
 * converts it, and the result feeds `quantityEntries`.
 */
#include "screens/catalogue/ordering/StockTable.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/kit/TextCleaning.h"
#include "app/sync/CommList.h"

namespace screens::ordering {

namespace {

constexpr int kLargest = std::numeric_limits<int>::max();

int fromDouble(double d) {
    if (!std::isfinite(d) || d <= 0) return 0;
    // Tested before the cast, because converting a double outside the range of int is undefined.
    if (d >= static_cast<double>(kLargest)) return kLargest;
    return static_cast<int>(std::floor(d));
}

}  // namespace

std::optional<platform::Json> productItem(std::string_view body) {
    const auto list = app::CommList::parse(body);
    if (!list || list->empty() || !(*list)[0].is_object()) return std::nullopt;
    return (*list)[0];
}

std::optional<std::vector<Variant>> readVariants(const platform::Json& item) {
    if (!item.is_object()) return std::nullopt;
    const auto it = item.find("declinaisons");
    if (it == item.end() || !it->is_array()) return std::nullopt;
    std::vector<Variant> out;
    for (const platform::Json& v : *it) {
        Variant variant;
        if (v.is_object()) {
            if (auto nom = v.find("nom"); nom != v.end() && nom->is_string())
                variant.nom = nom->get<std::string>();
            if (auto stock = v.find("stock"); stock != v.end()) variant.stock = *stock;
        }
        out.push_back(std::move(variant));
    }
    return out;
}

int wholeStock(const platform::Json& value) {
    // Unsigned comes first: `is_number_integer` also holds for unsigned values, and a huge one
    // read as signed could turn negative.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        // Compared at 64 bits before narrowing, so 3000000000 gives 2147483647.
        return n >= static_cast<std::uint64_t>(kLargest) ? kLargest : static_cast<int>(n);
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n <= 0 ? 0 : n >= kLargest ? kLargest : static_cast<int>(n);
    }
    if (value.is_number_float()) return fromDouble(value.get<double>());
    if (!value.is_string()) return 0;
    const std::string text = app::trim(value.get<std::string>());
    if (text.empty()) return 0;
    double d = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // `std::from_chars` accepts a minus but no plus, so "+5" is read from the 5.
    if (*first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, d, std::chars_format::fixed);
    // The whole text must be used: "12 pcs" gives 0, not 12, and so does "1e3", as the fixed
    // format stops at the e.
    if (error != std::errc() || end != last) return 0;
    return fromDouble(d);
}

int productStock(const platform::Json& item, StockRule rule, std::size_t selectedVariant) {
    // Variants take precedence: their own stock counts even when `counted` is false.
    if (rule.variants) {
        const auto variants = readVariants(item);
        if (!variants || selectedVariant >= variants->size()) return 0;
        return wholeStock((*variants)[selectedVariant].stock);
    }
    if (!rule.counted) return kUncountedStock;
    if (!item.is_object()) return 0;
    const auto it = item.find("qtteStock");
    return it == item.end() ? 0 : wholeStock(*it);
}

std::vector<std::string> quantityEntries(int stock) {
    if (stock <= 0) return {kOutOfStock};
    std::vector<std::string> out;
    // A stock of 3 gives "1", "2", "3"; a stock of 250 stops at "100".
    const int n = stock < kMostQuantities ? stock : kMostQuantities;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) out.push_back(std::to_string(i));
    return out;
}

}  // namespace screens::ordering
