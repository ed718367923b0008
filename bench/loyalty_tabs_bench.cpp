// The loyalty card's merchants and gifts tabs at scale. Merchants: 1,000 loyalty merchants refilled
// into the merchant cache from the server's answer; read back in the tab's order through the two
// SQL distance functions, beside a plain SELECT of the same rows; and the list with its first frame
// painted at the desktop's scale of 2. Gifts: an answer of 1,000 gifts read, each description
// measured, sorted and headed by tier; and that list with its first frame. Each list is meant to
// take under 16 ms, one frame. Run: ./build/bench/loyalty_tabs_bench
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <string>

#include "app/AppContext.h"
#include "app/loyalty/Gifts.h"
#include "app/merchants/MerchantCache.h"
#include "app/merchants/MerchantLookup.h"
#include "platform/data/Json.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/render/Renderer.h"
#include "screens/loyalty/GiftsList.h"
#include "screens/loyalty/LoyaltyMerchants.h"
#include "screens/loyalty/MerchantsList.h"
#include "shell/lists/RowSpinners.h"

namespace {

using platform::Json;

constexpr int kCount = 1000;

// 1,000 loyalty merchants spread over some 5 km around the edition's centre, members and
// non-members mixed, some with both offers.
app::ServerReply merchantsAnswer() {
    Json reply = Json::object();
    for (int i = 0; i < kCount; ++i) {
        const double dLat = ((i * 7919) % 1000 - 500) * 0.00009, dLon = ((i * 104729) % 1000 - 500) * 0.00018;
        reply["comm" + std::to_string(i + 1)] =
            Json::array({1000 + i,
                         "Boutique fidèle " + std::to_string(i),
                         std::to_string(i % 90) + " rue du Lac",
                         "73420",
                         "Selbrine",
                         "04 79 00 00 00",
                         101,
                         10101,
                         platform::decimalText(61.10078883158897 + dLat),
                         platform::decimalText(5.712890625 + dLon),
                         i % 3 == 0 ? "1" : "0",
                         i % 4 == 0 ? "1" : "0",
                         "0",
                         "as" + std::to_string(20000 + i),
                         "0",
                         "0",
                         "0",
                         "Une boutique du centre-ville.",
                         "Du mardi au samedi",
                         "0",
                         "0",
                         "https://img.test/medias/" + std::to_string(i) + ".png",
                         "0",
                         "0",
                         i % 5 == 0 ? "1" : "--",
                         i % 5 == 0 ? "--" : "1",
                         "Un cadeau au dixième passage",
                         "--",
                         "--",
                         "--"});
    }
    app::ServerReply r;
    r.status = 200;
    r.body = reply.dump();
    return r;
}

std::string giftsAnswer() {
    Json reply = Json::object();
    for (int i = 0; i < kCount; ++i) {
        const int points = (i * 7919) % 12000;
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
    const app::ServerReply reply = merchantsAnswer();
    for (auto _ : state) {
        auto r = app::storeLookupAnswer(host.files, reply, app::LookupStoring::RefillWithEvery);
        if (!r.ok()) state.SkipWithError(r.failure.c_str());
    }
}
BENCHMARK(BM_LoyaltyMerchantsRefill1000)->Unit(benchmark::kMillisecond);

void BM_LoyaltyMerchantsReadWithTheDistanceFunctions1000(benchmark::State& state) {
    platform::HeadlessHost host;
    app::AppContext ctx(host.platform());
    app::storeLookupAnswer(host.files, merchantsAnswer(), app::LookupStoring::RefillWithEvery);
    const std::string path = host.files.path(platform::Dir::Documents, app::kMerchantFile);
    for (auto _ : state) {
        auto list =
            screens::loyalty::loadLoyaltyMerchants(path, ctx.config.defaultCenter, ctx.config.palierDistance);
        benchmark::DoNotOptimize(list);
        if (list.merchants.size() != kCount) state.SkipWithError("not every merchant read");
    }
}
BENCHMARK(BM_LoyaltyMerchantsReadWithTheDistanceFunctions1000)->Unit(benchmark::kMillisecond);

void BM_LoyaltyMerchantsPlainSelect1000(benchmark::State& state) {
    platform::HeadlessHost host;
    app::storeLookupAnswer(host.files, merchantsAnswer(), app::LookupStoring::RefillWithEvery);
    auto db = platform::Database::open(host.files.path(platform::Dir::Documents, app::kMerchantFile));
    if (!db) state.SkipWithError("no cache");
    for (auto _ : state) {
        auto rows = db.value.query("SELECT * FROM mycommerces WHERE fidcol != '--' OR fidind != '--'");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_LoyaltyMerchantsPlainSelect1000)->Unit(benchmark::kMillisecond);

void BM_LoyaltyMerchantsList1000WithItsFirstFrame(benchmark::State& state) {
    platform::HeadlessHost host;
    app::AppContext ctx(host.platform());
    app::storeLookupAnswer(host.files, merchantsAnswer(), app::LookupStoring::RefillWithEvery);
    const std::string path = host.files.path(platform::Dir::Documents, app::kMerchantFile);
    shell::RowSpinners spinners(ctx);
    spinners.allow();
    auto page = std::make_shared<platform::Group>();
    host.stage.insert(page);
    QImage target(static_cast<int>(host.stage.viewableWidth() * 2),
                  static_cast<int>(host.stage.viewableHeight() * 2), QImage::Format_ARGB32_Premultiplied);
    std::size_t rows = 0;
    for (auto _ : state) {
        auto list =
            screens::loyalty::loadLoyaltyMerchants(path, ctx.config.defaultCenter, ctx.config.palierDistance);
        auto table = screens::loyalty::createTableMagasinsAndFillIt(ctx, 110, spinners, std::move(list), {});
        page->insert(table);
        platform::render::renderInto(target, host.stage, 2);
        rows = table->getNumRows();
        state.PauseTiming();
        table->removeSelf();
        spinners.stop();
        spinners.allow();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoyaltyMerchantsList1000WithItsFirstFrame)->Unit(benchmark::kMillisecond);

void BM_Gifts1000ReadMeasuredAndSorted(benchmark::State& state) {
    platform::HeadlessHost host;
    app::AppContext ctx(host.platform());
    const std::string body = giftsAnswer();
    for (auto _ : state) {
        auto gifts = app::readGifts(body, ctx.config.palierPoints);
        auto content = screens::loyalty::giftsContent(std::move(*gifts), ctx.config.palierPoints);
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(BM_Gifts1000ReadMeasuredAndSorted)->Unit(benchmark::kMillisecond);

void BM_GiftsList1000WithItsFirstFrame(benchmark::State& state) {
    platform::HeadlessHost host;
    app::AppContext ctx(host.platform());
    auto gifts = app::readGifts(giftsAnswer(), ctx.config.palierPoints);
    const auto content = screens::loyalty::giftsContent(std::move(*gifts), ctx.config.palierPoints);
    shell::RowSpinners spinners(ctx);
    spinners.allow();
    auto page = std::make_shared<platform::Group>();
    host.stage.insert(page);
    QImage target(static_cast<int>(host.stage.viewableWidth() * 2),
                  static_cast<int>(host.stage.viewableHeight() * 2), QImage::Format_ARGB32_Premultiplied);
    std::size_t rows = 0;
    for (auto _ : state) {
        auto table = screens::loyalty::createTableCadeauxAndFillIt(ctx, 110, spinners, content,
                                                                   {.signedIn = [] { return false; }});
        page->insert(table);
        platform::render::renderInto(target, host.stage, 2);
        rows = table->getNumRows();
        state.PauseTiming();
        table->removeSelf();
        spinners.stop();
        spinners.allow();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_GiftsList1000WithItsFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);  // fonts and text layout need it
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
