// The favourites screen with 300 favourites: the upsert of the favourites answer (300 merchants)
// into the merchant cache, first into an empty cache and then over the same rows as on a later
// visit; and the list: the favourites' rows read from the cache, their entries made and sorted,
// the table built and its first frame painted at the desktop's scale of 2. The list is meant to take
// under 16 ms, one frame. Run: ./build/bench/favourites_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/merchants/MerchantCache.h"
#include "app/merchants/MerchantLookup.h"
#include "bench/BenchApp.h"
#include "platform/data/Json.h"
#include "screens/merchants/FavouriteEntries.h"
#include "screens/merchants/FavouritesList.h"

namespace {

using platform::Json;

constexpr int kFavourites = 300;

std::vector<std::string> keys() {
    std::vector<std::string> out;
    for (int i = 0; i < kFavourites; ++i) out.push_back("as" + std::to_string(20000 + i));
    return out;
}

// The answer to the favourites request: 300 merchants, in no order of their names.
app::ServerReply answer() {
    Json reply = Json::object();
    for (int i = 0; i < kFavourites; ++i) {
        const std::string n = std::to_string((i * 7919) % 1000);
        reply["comm" + std::to_string(i + 1)] =
            BenchMerchant{.comnum = 1000 + i,
                          .nom = "Boutique du centre " + n,
                          .adresse = n + " rue du Lac",
                          .cat1 = 101,
                          .cat2 = 10101,
                          .latitude = "61.1030731",
                          .longitude = "5.7302919",
                          .adh = "1",
                          .cheq = i % 4 == 0 ? "1" : "0",
                          .asnumber = "as" + std::to_string(20000 + i),
                          .description = "Le pain de l@$@artisan, depuis 1920 au centre-ville.",
                          .horaires = "Du mardi au samedi",
                          .ext = "https://img.test/medias/" + n + ".png"}
                .item();
    }
    return okReply(reply.dump());
}

void BM_FavouritesUpsert300IntoAnEmptyCache(benchmark::State& state) {
    platform::HeadlessHost host;
    const app::ServerReply reply = answer();
    const std::string file = host.files.path(platform::Dir::Documents, app::kMerchantFile);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(file);
        state.ResumeTiming();
        auto r = app::storeLookupAnswer(host.files, reply, app::LookupStoring::UpsertEvery);
        if (!r.ok()) state.SkipWithError(r.failure.c_str());
    }
}
BENCHMARK(BM_FavouritesUpsert300IntoAnEmptyCache)->Unit(benchmark::kMillisecond);

void BM_FavouritesUpsert300OverTheSameRows(benchmark::State& state) {
    platform::HeadlessHost host;
    const app::ServerReply reply = answer();
    app::storeLookupAnswer(host.files, reply, app::LookupStoring::UpsertEvery);
    for (auto _ : state) {
        auto r = app::storeLookupAnswer(host.files, reply, app::LookupStoring::UpsertEvery);
        if (!r.ok()) state.SkipWithError(r.failure.c_str());
    }
}
BENCHMARK(BM_FavouritesUpsert300OverTheSameRows)->Unit(benchmark::kMillisecond);

void BM_FavouritesList300WithItsFirstFrame(benchmark::State& state) {
    BenchApp bench(std::nullopt, Prints::On);
    app::storeLookupAnswer(bench.host.files, answer(), app::LookupStoring::UpsertEvery);
    const std::vector<std::string> favourites = keys();
    PaintedPage frame(bench);
    screens::merchants::FavouritesList list(bench.ctx, frame.spinners);
    for (auto _ : state) {
        auto entries =
            screens::merchants::favouriteEntries(app::readCommercesOf(bench.host.files, favourites));
        list.show(*frame.page, 84, std::move(entries), {});
        frame.paint();
        state.PauseTiming();
        frame.resetSpinners();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(list.table()->getNumRows());
}
BENCHMARK(BM_FavouritesList300WithItsFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
