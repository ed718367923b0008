#pragma once

// The merchant page's deals: the script `json_bp_multiV.php` asked for one merchant (`FROMwhere`
// "PAGE_Commerce", `asnum` the merchant's number, then `cityCode`, `VERS`, `maVille`), its CommList
// of DealArray items stored in the first deal slot's file (`bp.sqlite`), whatever slot the deals
// belong to: the deal detail that a card opens reads them there. The store is the deal table's one
// upsert (by `bpnum` and `promo`; a known deal keeps its `read`, a new one is "0"); nothing is
// purged, the content sync does that.
//
// The slider shows at most five of the merchant's deals (`promo` "0": a promoted product, "1", is
// stored but never shown), latest start first by date (ties by the order they were stored), and
// leaves out the deals whose last day has ended.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppContext.h"
#include "app/ServerRequest.h"
#include "app/store/StoreFile.h"
#include "platform/core/Life.h"

namespace app {

inline constexpr const char* kMerchantDealsScript = "json_bp_multiV.php";
inline constexpr std::size_t kMerchantDealsShown = 5;

ContentRequest merchantDealsRequest(const std::string& asnum);

// Stores a reply; none when it is no list (the page treats it as a failed request: nothing is
// written, the cache stays).
std::optional<StoreResult> storeMerchantDeals(AppContext& ctx, std::string_view body);

// One card of the deal slider.
struct SliderDeal {
    std::string bpnum, asnumber;
    std::string titre;  // cleaned and upper-cased
    std::string texte, nom, date_dbt, date_fin;
    std::string imageUrl;   // `ext` when it holds "http", else `photo`
    std::string imageName;  // its ImageCache file name
};

// The deals the slider shows, read from the first slot's file at `nowEpoch`; none when the file or
// table is missing.
std::vector<SliderDeal> selectMerchantDeals(AppContext& ctx, const std::string& asnumber, int64_t nowEpoch);

// The page's download: asks (the activity indicator on while the request is out), stores the
// reply, then hands the selection to `done` (maybe empty: the deals are settled either way). A
// failed request, or a reply that is no list, shows the offline alert and selects from what the
// file already holds. A reply that comes once `owner` is gone is still stored, and tells nobody.
void loadMerchantDeals(AppContext& ctx, const std::string& asnumber,
                       std::function<void(std::vector<SliderDeal>)> done, platform::Watch owner);

}  // namespace app
