#pragma once

// The merchant page's products, only with the catalogue on: the script `json_prod_multiV.php` asked
// for one merchant (`FROMwhere` "PAGE_Commerce", `asnum`, then `cityCode` and `VERS`; no
// `maVille`), its CommList of ProductItem objects stored by the product table's one upsert
// (app/ProductTable.h). The slider shows every stored product of the merchant, in the table's
// order.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppContext.h"
#include "app/ServerRequest.h"
#include "app/store/StoreFile.h"
#include "platform/core/Life.h"
#include "platform/files/Files.h"

namespace app {

inline constexpr const char* kMerchantProductsScript = "json_prod_multiV.php";
// The product and merchant names of a card, cut (with "...") beyond this many bytes.
inline constexpr int kProductNameBytes = 50;

ContentRequest merchantProductsRequest(const std::string& asnum);

// Stores a reply; none when it is no list (a failed request: nothing written, the cache stays).
std::optional<StoreResult> storeMerchantProducts(const platform::Files& files, std::string_view body);

// One card of the product slider.
struct SliderProduct {
    std::string prodnum, asnumber;
    std::string titre, nomcomm;  // cleaned, upper-cased, cut at kProductNameBytes
    std::string prix, prixLabel, prixBarre, promo;
    std::string imageUrl;   // `thumb` when it holds "http", else `photo`
    std::string imageName;  // its ImageCache file name
};

// The merchant's stored products; none when the file or table is missing.
std::vector<SliderProduct> selectMerchantProducts(const platform::Files& files, const std::string& asnumber);

// The page's download, only with the catalogue on (`catalog` go): as loadMerchantDeals. With the
// catalogue off nothing is asked and `done` gets no product at once.
void loadMerchantProducts(AppContext& ctx, const std::string& asnumber,
                          std::function<void(std::vector<SliderProduct>)> done, platform::Watch owner);

}  // namespace app
