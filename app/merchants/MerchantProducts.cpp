/*
 * Brings one merchant's products to the page slider by way of the product table: the reply is
 * upserted, then the cards are read back with a query, so they show stored rows and never the
 * reply itself. loadMerchantProducts passes these steps to downloadThenSelect as callbacks, and
 * skips them all when the catalogue is off.
 */
#include "app/merchants/MerchantProducts.h"

#include "app/ProductTable.h"
#include "app/kit/ImageNames.h"
#include "app/kit/TextCleaning.h"
#include "app/merchants/PageDownload.h"
#include "platform/store/Database.h"

namespace app {

namespace {

std::string field(const platform::DbRow& row, const char* name) {
    const auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

}  // namespace

ContentRequest merchantProductsRequest(const std::string& asnum) {
    return {.script = kMerchantProductsScript,
            .lead = {{"FROMwhere", "PAGE_Commerce"}, {"asnum", asnum}},
            .common = CommonFields::CityVersion,
            .channel = "merchant products"};
}

std::optional<StoreResult> storeMerchantProducts(const platform::Files& files, std::string_view body) {
    return upsertProducts(files, body);
}

// A missing file or table and a failed open or query all give an empty list, which the caller
// can't tell from a merchant without products.
std::vector<SliderProduct> selectMerchantProducts(const platform::Files& files, const std::string& asnumber) {
    std::vector<SliderProduct> products;
    if (!files.exists(platform::Dir::Documents, kProductFile)) return products;
    auto db = platform::Database::open(files.path(platform::Dir::Documents, kProductFile));
    if (!db || !db.value.tableExists(kProductTable.name)) return products;
    auto rows = db.value.query("SELECT * FROM myproduits WHERE asnumber = ? ORDER BY id", {asnumber});
    if (!rows) return products;
    for (const auto& row : rows.value) {
        SliderProduct p;
        p.prodnum = field(row, "prodnum");
        p.asnumber = field(row, "asnumber");
        p.titre = gsubs(field(row, "nom"), "up", kProductNameBytes);
        p.nomcomm = gsubs(field(row, "nomcomm"), "up", kProductNameBytes);
        p.prix = field(row, "prix");
        p.prixLabel = field(row, "prixLabel");
        p.prixBarre = field(row, "prixBarre");
        p.promo = field(row, "promo");
        const std::string thumb = field(row, "thumb");
        // A `thumb` such as "a.jpg" gives way to `photo`, even an empty one; the image name
        // follows the choice.
        p.imageUrl = thumb.find("http") != std::string::npos ? thumb : field(row, "photo");
        p.imageName = extractImageName(p.imageUrl);
        products.push_back(std::move(p));
    }
    return products;
}

void loadMerchantProducts(AppContext& ctx, const std::string& asnumber,
                          std::function<void(std::vector<SliderProduct>)> done, platform::Watch owner) {
    if (!ctx.options.catalog.go) {
        if (done) done({});
        return;
    }
    // The callbacks hold `ctx` by reference, so it must outlive them; `asnumber` is copied because
    // the caller's string may be gone by then.
    downloadThenSelect<SliderProduct>(
        ctx, merchantProductsRequest(asnumber),
        [&ctx](std::string_view body) { return storeMerchantProducts(ctx.sys.files, body).has_value(); },
        [&ctx, asnumber] { return selectMerchantProducts(ctx.sys.files, asnumber); }, std::move(done),
        std::move(owner));
}

}  // namespace app
