#pragma once

// The loyalty gifts: what the merchants of the loyalty scheme give for points, from the script
// `json_fid_kdos.php` (fields FROMwhere "PAGE_BonsPlans", cityCode, VERS; no maVille). Its answer is
// a CommList of Gift items, each a positional array:
//
//   1 id   2 gift name   3 merchant   4 points (a number or numeric text)   5 picture address
//   6 description   7 thumbnail address (`urlvignette`), taken instead of 5 when it holds "http"
//
// Pure: the gifts tab reads the answer here, measures each description once and draws the list.
// The list is sorted by points ascending, then by merchant name descending compared as bytes (so
// "atelier" comes before "Bijoux", "Bijoux" before "Atelier"), and headed by points tier: tier t of
// the ascending tier list holds the counts from its value t included to value t+1 excluded, the
// last value only closing the top tier. A gift whose points are not a number, are negative or reach
// the last value falls in no tier and is left out.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ServerRequest.h"
#include "platform/data/Json.h"

namespace app {

inline constexpr const char* kGiftsScript = "json_fid_kdos.php";

ContentRequest giftsRequest();

struct Gift {
    std::string id;
    std::string nom;      // cleaned, cut at 20 bytes
    std::string magasin;  // cleaned, cut at 30 bytes
    double nbpoint = 0;
    std::string photourl;  // position 7 when it holds "http", else position 5
    std::string photo;     // the ImageCache file name of photourl
    std::string descr;     // cleaned, whole
    int palierpoints = 0;  // the tier, 1-based
};

inline constexpr int kGiftNameBytes = 20;
inline constexpr int kGiftMerchantBytes = 30;

// The points of position 4: a number, or a text that is wholly a finite decimal number.
std::optional<double> giftPoints(const platform::Json* value);
// The tier of a count: the number of tier values not above it; none when the count is negative or
// reaches the last value.
std::optional<int> giftTier(double points, const std::vector<double>& tiers);
// The heading of tier t: "Plus de <value t> points" for the top tier, else
// "De <value t> à <value t+1> points", values as whole numbers.
std::string tierHeading(int tier, const std::vector<double>& tiers);

// One gift item; none when it is no array or its points give no tier.
std::optional<Gift> readGift(const platform::Json& item, const std::vector<double>& tiers);

// The gifts of an answer, sorted; none when the answer is not a JSON object holding a CommList.
std::optional<std::vector<Gift>> readGifts(std::string_view body, const std::vector<double>& tiers);
// The order of the list (a stable sort: ties keep the answer's order).
void sortGifts(std::vector<Gift>& gifts);

// One row of the list under the member header row: a tier heading, or the gift at `gift`.
struct GiftRow {
    bool heading = false;
    std::string text;      // a heading's text
    std::size_t gift = 0;  // a gift row's index in the sorted gifts
};
// The headings before the first gift and before each gift whose tier differs from the one before.
std::vector<GiftRow> giftRows(const std::vector<Gift>& sorted, const std::vector<double>& tiers);

}  // namespace app
