// The loyalty card's merchants and gifts tabs at scale. Merchants: 1,000 loyalty merchants refilled
// into the merchant cache from the server's answer; read back in the tab's order through the two
// SQL distance functions, beside a plain SELECT of the same rows; and the list with its first frame
// painted at the desktop's scale of 2. Gifts: an answer of 1,000 gifts read, each description
// measured, sorted and headed by tier; and that list with its first frame. Each list is meant to
// take under 16 ms, one frame. Run: ./build/bench/loyalty_tabs_bench
#include <benchmark/benchmark.h>

#include <string>

#include "app/loyalty/Gifts.h"
#include "app/merchants/MerchantCache.h"
#include "app/merchants/MerchantLookup.h"
#include "bench/BenchApp.h"
#include "platform/data/Json.h"
#include "screens/loyalty/GiftsList.h"
#include "screens/loyalty/LoyaltyMerchants.h"
#include "screens/loyalty/MerchantsList.h"

namespace {

using platform::Json;

constexpr int kCount = 1000;

// 1,000 loyalty merchants spread over some 5 km around the edition's centre, members and
// non-members mixed, some with both offers.
app::ServerReply merchantsAnswer() {
    Json reply = Json::object();
    for (int i = 0; i < kCount; ++i) {
        // Since 7919 and 104729 share no factor with 1000, each offset takes every value from -500
        // to 499 once, in scattered order. Merchant 1 gets 419 * 0.00009 = 0.03771 degrees of
        // latitude and 229 * 0.00018 = 0.04122 of longitude. The longitude step is doubled because
        // at 61 degrees north a degree of longitude is about half as long as one of latitude.
        const double dLat = ((i * 7919) % 1000 - 500) * 0.00009, dLon = ((i * 104729) % 1000 - 500) * 0.00018;
        // Exactly one of fidcol and fidind differs from "--" for each merchant: number 5 has
        // fidcol "1" and number 6 has fidind "1". So all 1,000 pass the filter of the plain
        // SELECT, which the comparison of the two readings depends on.
        reply["comm" + std::to_string(i + 1)] =
            BenchMerchant{.comnum = 1000 + i,
                          .nom = "Boutique fidèle " + std::to_string(i),
                          .adresse = std::to_string(i % 90) + " rue du Lac",
                          .cat1 = 101,
                          .cat2 = 10101,
                          .latitude = platform::decimalText(61.10078883158897 + dLat),
                          .longitude = platform::decimalText(5.712890625 + dLon),
                          .adh = i % 3 == 0 ? "1" : "0",
                          .cheq = i % 4 == 0 ? "1" : "0",
                          .asnumber = "as" + std::to_string(20000 + i),
                          .description = "Une boutique du centre-ville.",
                          .horaires = "Du mardi au samedi",
                          .ext = "https://img.test/medias/" + std::to_string(i) + ".png",
                          .fidcol = i % 5 == 0 ? "1" : "--",
                          .fidind = i % 5 == 0 ? "--" : "1",
                          .fidcom = "Un cadeau au dixième passage"}
                .item();
    }
    return okReply(reply.dump());
}

std::string giftsAnswer() {
    Json reply = Json::object();
    for (int i = 0; i < kCount; ++i) {
        // The multiplier shares no factor with 12000, so the gifts all have different points
        // between 0 and 11,999, in an order that leaves the sort real work. Gift 2 gets 15838 %
        // 12000 = 3838.
        const int points = (i * 7919) % 12000;
        // The points alternate between number and text, and every third gift has "0" in place of a
        // thumbnail, so the reader meets each form. Gift 3 has the number 11757 and no thumbnail;
        // gift 4 has the text "7676" and a thumbnail.
        reply["comm" + std::to_string(i + 1)] = Json::array(
            {std::to_string(5000 + i), "Cadeau " + std::to_string(i), "Boutique " + std::to_string(i % 97),
             i % 2 ? Json(points) : Json(std::to_string(points)),
             "https://img.test/g" + std::to_string(i) + ".png",
             "Un cadeau offert contre vos points, à retirer en boutique dans les huit jours qui suivent "
             "l'échange. Offre numéro " +
                 std::to_string(i) + ".",
             i % 3 ? "https://img.test/g" + std::to_string(i) + "_th.png" : "0"});
    }
    return reply.dump();
}

void BM_LoyaltyMerchantsRefill1000(benchmark::State& state) {
    platform::HeadlessHost host;
    // Made once ahead of the loop, so the time covers storing the answer and not writing its JSON.
    // Every iteration stores into the same host's files.
    const app::ServerReply reply = merchantsAnswer();
    for (auto _ : state) {
        auto r = app::storeLookupAnswer(host.files, reply, app::LookupStoring::RefillWithEvery);
        if (!r.ok()) state.SkipWithError(r.failure.c_str());
    }
}
BENCHMARK(BM_LoyaltyMerchantsRefill1000)->Unit(benchmark::kMillisecond);

void BM_LoyaltyMerchantsReadWithTheDistanceFunctions1000(benchmark::State& state) {
    BenchApp bench(std::nullopt, Prints::On);
    const app::AppContext& ctx = bench.ctx;
    // The cache is filled once, before the timing starts, and the loop only reads it. A failed
    // store is not checked here but shows up as a wrong count below.
    app::storeLookupAnswer(bench.host.files, merchantsAnswer(), app::LookupStoring::RefillWithEvery);
    const std::string path = bench.documentsFile(app::kMerchantFile);
    for (auto _ : state) {
        auto list =
            screens::loyalty::loadLoyaltyMerchants(path, ctx.config.defaultCenter, ctx.config.palierDistance);
        benchmark::DoNotOptimize(list);
        // The count must match exactly, so a merchant dropped by the query or listed twice fails
        // the run as well.
        if (list.merchants.size() != kCount) state.SkipWithError("not every merchant read");
    }
}
BENCHMARK(BM_LoyaltyMerchantsReadWithTheDistanceFunctions1000)->Unit(benchmark::kMillisecond);

void BM_LoyaltyMerchantsPlainSelect1000(benchmark::State& state) {
    platform::HeadlessHost host;
    app::storeLookupAnswer(host.files, merchantsAnswer(), app::LookupStoring::RefillWithEvery);
    // The database is opened once, outside the loop, so that the time is that of the query and its
    // rows alone. The path leads to the same file that storeLookupAnswer has just filled.
    auto db = platform::Database::open(host.files.path(platform::Dir::Documents, app::kMerchantFile));
    if (!db) state.SkipWithError("no cache");
    for (auto _ : state) {
        // Either offer is enough to keep a merchant, "--" standing for none.
        auto rows = db.value.query("SELECT * FROM mycommerces WHERE fidcol != '--' OR fidind != '--'");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_LoyaltyMerchantsPlainSelect1000)->Unit(benchmark::kMillisecond);

void BM_LoyaltyMerchantsList1000WithItsFirstFrame(benchmark::State& state) {
    BenchApp bench(std::nullopt, Prints::On);
    app::AppContext& ctx = bench.ctx;
    app::storeLookupAnswer(bench.host.files, merchantsAnswer(), app::LookupStoring::RefillWithEvery);
    const std::string path = bench.documentsFile(app::kMerchantFile);
    PaintedPage frame(bench);
    // The list is moved into the table, so the callback has to load it again each time it is
    // called. The reading of the cache is therefore part of building this list, unlike in the
    // gifts' benchmark below, which starts from finished content.
    const std::size_t rows = measureTableFrames(state, frame, [&] {
        auto list =
            screens::loyalty::loadLoyaltyMerchants(path, ctx.config.defaultCenter, ctx.config.palierDistance);
        return screens::loyalty::createTableMagasinsAndFillIt(ctx, 110, frame.spinners, std::move(list), {});
    });
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoyaltyMerchantsList1000WithItsFirstFrame)->Unit(benchmark::kMillisecond);

void BM_Gifts1000ReadMeasuredAndSorted(benchmark::State& state) {
    BenchApp bench(std::nullopt, Prints::On);
    const app::AppContext& ctx = bench.ctx;
    const std::string body = giftsAnswer();
    for (auto _ : state) {
        // The gifts are moved into giftsContent, which leaves nothing to reuse, so each iteration
        // reads the answer again from its text. The text itself is built once, before the loop.
        auto gifts = app::readGifts(body, ctx.config.palierPoints);
        auto content = screens::loyalty::giftsContent(std::move(*gifts), ctx.config.palierPoints);
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(BM_Gifts1000ReadMeasuredAndSorted)->Unit(benchmark::kMillisecond);

void BM_GiftsList1000WithItsFirstFrame(benchmark::State& state) {
    BenchApp bench(std::nullopt, Prints::On);
    app::AppContext& ctx = bench.ctx;
    auto gifts = app::readGifts(giftsAnswer(), ctx.config.palierPoints);
    // Reading, measuring and sorting are done once, before the frames are measured, as
    // BM_Gifts1000ReadMeasuredAndSorted already times them. The content is const and is not moved,
    // so the same one can serve every table the callback creates.
    const auto content = screens::loyalty::giftsContent(std::move(*gifts), ctx.config.palierPoints);
    PaintedPage frame(bench);
    const std::size_t rows = measureTableFrames(state, frame, [&] {
        // The signedIn callback answers false, so the list is built as for a visitor without an
        // account; the other callbacks keep their defaults.
        return screens::loyalty::createTableCadeauxAndFillIt(ctx, 110, frame.spinners, content,
                                                             {.signedIn = [] { return false; }});
    });
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_GiftsList1000WithItsFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
