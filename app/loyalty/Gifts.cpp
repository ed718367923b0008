/*
 * Turns the gift script's answer into a sorted list, and that list into display rows. readGifts
 * passes each item through readGift, which drops those without usable points or tier, and
 * sortGifts orders the rest; giftRows then walks that order and adds a heading at each change of
 * tier. A Gift stores only its tier's number, so readGifts and giftRows must be given the same
 * ascending tier list.
 */
#include "app/loyalty/Gifts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/kit/ImageNames.h"
#include "app/kit/TextCleaning.h"
#include "app/sync/CommList.h"

namespace app {

namespace {

// The cast cuts the fraction off: 99.9 gives "99".
std::string wholeNumber(double v) {
    return std::to_string(static_cast<long long>(v));
}

// Takes the 1-based position of the answer's layout, so position 7 reads index 6 and 0 must not be
// passed. The direct jsonAt calls in readGift take 0-based indexes.
std::string textAt(const platform::Json& item, std::size_t position) {
    return platform::jsonText(platform::jsonAt(item, position - 1));
}

}  // namespace

ContentRequest giftsRequest() {
    return {.script = kGiftsScript,
            .lead = {{"FROMwhere", "PAGE_BonsPlans"}},
            .common = CommonFields::CityVersion,
            .town = TownRule::AnyTown,
            .channel = "loyalty gifts"};
}

std::optional<double> giftPoints(const platform::Json* value) {
    if (!value) return std::nullopt;
    if (value->is_number()) {
        const double d = value->get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (!value->is_string()) return std::nullopt;
    const std::string& s = value->get_ref<const std::string&>();
    if (s.empty() || s.size() > 64) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // strtod reports where it stopped, so "12 pts" is refused rather than read as 12; "1e999"
    // overflows to infinity and is refused too.
    if (end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<int> giftTier(double points, const std::vector<double>& tiers) {
    // A tier needs a lower and an upper bound, so fewer than two values define none. This guard
    // also keeps the result below between 1 and size - 1.
    if (tiers.size() < 2 || points < tiers.front() || points >= tiers.back()) return std::nullopt;
    // With tiers {0, 100, 200} and 100 points, the first value above 100 is at index 2, so the
    // tier is 2.
    return static_cast<int>(std::upper_bound(tiers.begin(), tiers.end(), points) - tiers.begin());
}

std::string tierHeading(int tier, const std::vector<double>& tiers) {
    const auto t = static_cast<std::size_t>(tier);
    // Tier t starts at tiers[t - 1], so 0 has no start. With {0, 100, 200}, tier 1 gives "De 0 à
    // 100 points" and tier 2 "Plus de 100 points".
    if (t == 0 || t >= tiers.size()) return "";
    if (t + 1 == tiers.size()) return "Plus de " + wholeNumber(tiers[t - 1]) + " points";
    return "De " + wholeNumber(tiers[t - 1]) + " à " + wholeNumber(tiers[t]) + " points";
}

std::optional<Gift> readGift(const platform::Json& item, const std::vector<double>& tiers) {
    if (!item.is_array()) return std::nullopt;
    const auto points = giftPoints(platform::jsonAt(item, std::size_t{3}));
    if (!points) return std::nullopt;
    const auto tier = giftTier(*points, tiers);
    if (!tier) return std::nullopt;
    Gift g;
    g.id = textAt(item, 1);
    g.nom = gsubs(platform::jsonAt(item, std::size_t{1}), "", kGiftNameBytes);
    g.magasin = gsubs(platform::jsonAt(item, std::size_t{2}), "", kGiftMerchantBytes);
    g.nbpoint = *points;
    const std::string vignette = textAt(item, 7);
    g.photourl = vignette.find("http") != std::string::npos ? vignette : textAt(item, 5);
    g.photo = extractImageName(g.photourl);
    g.descr = gsubs(platform::jsonAt(item, std::size_t{5}));
    g.palierpoints = *tier;
    return g;
}

void sortGifts(std::vector<Gift>& gifts) {
    // std::string compares its bytes as unsigned values: lower case after upper case.
    std::stable_sort(gifts.begin(), gifts.end(), [](const Gift& a, const Gift& b) {
        if (a.nbpoint != b.nbpoint) return a.nbpoint < b.nbpoint;
        return a.magasin > b.magasin;
    });
}

std::optional<std::vector<Gift>> readGifts(std::string_view body, const std::vector<double>& tiers) {
    const auto list = CommList::parse(body);
    // Nullopt means an unreadable answer; a readable list without a usable gift gives an empty
    // vector.
    if (!list) return std::nullopt;
    std::vector<Gift> gifts;
    gifts.reserve(list->size());
    for (const auto& item : *list)
        if (auto g = readGift(item, tiers)) gifts.push_back(std::move(*g));
    sortGifts(gifts);
    return gifts;
}

std::vector<GiftRow> giftRows(const std::vector<Gift>& sorted, const std::vector<double>& tiers) {
    std::vector<GiftRow> rows;
    rows.reserve(sorted.size() + tiers.size());
    int last = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // The first gift always gets a heading. Tiers 1, 1, 3 give heading, gift 0, gift 1,
        // heading, gift 2; the empty tier 2 gets none.
        if (i == 0 || sorted[i].palierpoints != last)
            rows.push_back({.heading = true, .text = tierHeading(sorted[i].palierpoints, tiers)});
        last = sorted[i].palierpoints;
        rows.push_back({.gift = i});
    }
    return rows;
}

}  // namespace app
