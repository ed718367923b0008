// The merchant list of 1,000 merchants: the refill of the list script's reply into the merchant
// cache with the opening states kept; the build from the cache (the query ordered by the SQL
// distance functions, members first within a band, and the band walk with its headings); and the
// screen's first frame (the list created, its rows drawn and the frame painted), after the refill of
// the reply or from the cache. Goal for the build and the frame from the cache: under 16 ms. Run:
// build/bench/merchant_list_bench

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/merchants/MerchantCache.h"
#include "app/scene/MerchantParams.h"
#include "bench/BenchApp.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/render/Renderer.h"
#include "screens/merchants/MerchantListBuild.h"
#include "screens/merchants/PAGE_Commerces_List.h"

namespace {

using platform::Json;

const app::GeoPoint kUser{45.0, 6.0};

// 1,000 merchants of category 101 within 20 km of the user, every third a member, some with
// exceptional periods.
std::string listReply() {
    Json reply = Json::object();
    for (int i = 0; i < 1000; ++i) {
        const std::string n = std::to_string(i);
        const double metres = (i * 7919) % 20000;
        Json excep =
            i % 17 == 0
                ? Json{{"ouvert", 1}, {"dateDbt", "01/06"}, {"dateFin", "30/06"}, {"motif", "Dimanches"}}
                : Json(0);
        reply["comm" + std::to_string(i + 1)] =
            Json::array({1000 + i,
                         "Boutique " + n,
                         n + " rue du Lac",
                         "73420",
                         "Selbrine",
                         "04 79 00 00 00",
                         "101",
                         std::to_string(10101 + i % 4),
                         std::to_string(kUser.latitude + metres / 111125.0),
                         std::to_string(kUser.longitude),
                         i % 3 == 0 ? "1" : "0",
                         i % 5 == 0 ? "1" : "0",
                         "0",
                         "as" + n,
                         "http://img.test/" + n + ".png",
                         "0",
                         "0",
                         "Description",
                         "0",
                         "0",
                         "0",
                         "0",
                         "0",
                         "0",
                         i % 7 == 0 ? "1" : "--",
                         "--",
                         "--",
                         "--",
                         "--",
                         "--",
                         i % 2,
                         excep,
                         0,
                         0,
                         0,
                         "0"});
    }
    return reply.dump();
}

void BM_MerchantRefill(benchmark::State& state) {
    platform::HeadlessHost host;
    const std::string body = listReply();
    for (auto _ : state) {
        app::OpenStateMap states;
        auto stored = app::refillCommerces(host.files, body, &states);
        benchmark::DoNotOptimize(stored.stored);
    }
}
BENCHMARK(BM_MerchantRefill)->Unit(benchmark::kMillisecond);

void BM_MerchantListBuild(benchmark::State& state) {
    platform::HeadlessHost host;
    app::refillCommerces(host.files, listReply());
    const std::string path = host.files.path(platform::Dir::Documents, app::kMerchantFile);
    const app::EditionConfig config;
    for (auto _ : state) {
        auto list = screens::merchants::loadMerchantList(path, {"101", "0"}, kUser, config.palierDistance);
        benchmark::DoNotOptimize(list.merchants.data());
    }
}
BENCHMARK(BM_MerchantListBuild)->Unit(benchmark::kMillisecond);

// The list screen's first frame. With the reply, the frame comes after the refill of its 1,000
// merchants; from the cache (the request fails at once), after the offline alert, from the 1,000
// merchants a previous reply stored.
void firstFrame(benchmark::State& state, bool fromCache) {
    BenchApp bench(kUser);
    if (fromCache) {
        app::refillCommerces(bench.host.files, listReply());
        bench.host.net().on("json_multiV.php", platform::ScriptedReply::failure("offline", 0));
    } else {
        bench.host.net().on("json_multiV.php", platform::ScriptedReply::ok(listReply(), 0));
    }
    const platform::Params params =
        app::MerchantListParams{"101", "Alimentation", "0", "", std::nullopt}.toParams();
    // The reply comes, the cache is refilled and the list built; the next frame draws the rows. The
    // offline alert is dismissed before the list is left.
    measureFirstFrame(
        state, bench, "PAGE_Commerces_List",
        [&ctx = bench.ctx] { return std::make_unique<screens::merchants::PAGE_Commerces_List>(ctx); }, params,
        [&host = bench.host] { host.dismissAlert(); });
}

void BM_MerchantListFirstFrameWithReply(benchmark::State& state) {
    firstFrame(state, false);
}
BENCHMARK(BM_MerchantListFirstFrameWithReply)->Unit(benchmark::kMillisecond);

void BM_MerchantListFirstFrameFromCache(benchmark::State& state) {
    firstFrame(state, true);
}
BENCHMARK(BM_MerchantListFirstFrameFromCache)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
