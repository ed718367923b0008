/*
 * Fetches one merchant's deals, stores them and picks the few the slider shows. The selection
 * reads the stored table and not the reply, so it also works after a failed download and can show
 * deals stored earlier. Storing and selecting both go through the first deal slot's file, which
 * must stay the same for both.
 */
#include "app/merchants/MerchantDeals.h"

#include "app/kit/ImageNames.h"
#include "app/kit/TextCleaning.h"
#include "app/merchants/PageDownload.h"
#include "app/sync/DealStore.h"
#include "platform/store/Database.h"

namespace app {

namespace {

std::string dealFile(AppContext& ctx) {
    return ctx.sys.files.path(platform::Dir::Documents, ctx.slots.first(SlotKind::Deal).sqlite);
}

std::string field(const platform::DbRow& row, const char* name) {
    const auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

}  // namespace

ContentRequest merchantDealsRequest(const std::string& asnum) {
    return {.script = kMerchantDealsScript,
            .lead = {{"FROMwhere", "PAGE_Commerce"}, {"asnum", asnum}},
            .channel = "merchant deals"};
}

// Empty only when the body is no list. A list that could not be written still gives a result, so
// loadMerchantDeals does not take it for a failed request.
std::optional<StoreResult> storeMerchantDeals(AppContext& ctx, std::string_view body) {
    const auto deals = readDealList(body);
    if (!deals) return std::nullopt;
    const DealStore store(dealFile(ctx));
    return store.store(*deals, false, static_cast<int64_t>(ctx.sys.loop.wallSeconds()));
}

std::vector<SliderDeal> selectMerchantDeals(AppContext& ctx, const std::string& asnumber, int64_t nowEpoch) {
    std::vector<SliderDeal> deals;
    const std::string path = dealFile(ctx);
    if (!ctx.sys.files.exists(platform::Dir::Documents, ctx.slots.first(SlotKind::Deal).sqlite)) return deals;
    auto db = platform::Database::open(path);
    if (!db || !db.value.tableExists(DealStore::kTable)) return deals;
    // The casts compare times as numbers, since as text "999" would sort after "1000". At nowEpoch
    // 1000 an end of 1000 stays and 999 goes; a NULL end never expires, while an empty text casts
    // to 0 and counts as ended.
    auto rows = db.value.query(
        "SELECT * FROM mybonsplans WHERE asnumber = ? AND promo = '0' "
        "AND (timestampfin IS NULL OR CAST(timestampfin AS INTEGER) >= ?) "
        "ORDER BY CAST(timestampdbt AS INTEGER) DESC, id LIMIT ?",
        {asnumber, nowEpoch, static_cast<int64_t>(kMerchantDealsShown)});
    if (!rows) return deals;
    for (const auto& row : rows.value) {
        SliderDeal d;
        d.bpnum = field(row, "bpnum");
        d.asnumber = field(row, "asnumber");
        d.titre = gsubs(field(row, "titre"), "up");
        d.texte = field(row, "texte");
        d.nom = field(row, "nom");
        d.date_dbt = field(row, "date_dbt");
        d.date_fin = field(row, "date_fin");
        const std::string ext = field(row, "ext");
        d.imageUrl = ext.find("http") != std::string::npos ? ext : field(row, "photo");
        d.imageName = extractImageName(d.imageUrl);
        deals.push_back(std::move(d));
    }
    return deals;
}

void loadMerchantDeals(AppContext& ctx, const std::string& asnumber,
                       std::function<void(std::vector<SliderDeal>)> done, platform::Watch owner) {
    // The clock is read when the selection runs, so a deal that ends while the request is out is
    // left out. `ctx` is captured by reference and must outlive the request.
    downloadThenSelect<SliderDeal>(
        ctx, merchantDealsRequest(asnumber),
        [&ctx](std::string_view body) { return storeMerchantDeals(ctx, body).has_value(); },
        [&ctx, asnumber] {
            return selectMerchantDeals(ctx, asnumber, static_cast<int64_t>(ctx.sys.loop.wallSeconds()));
        },
        std::move(done), std::move(owner));
}

}  // namespace app
