// The favourites screen with 300 favourites: the upsert of the favourites answer (300 merchants)
// into the merchant cache, first into an empty cache and then over the same rows as on a later
// visit; and the list: the favourites' rows read from the cache, their entries made and sorted,
// the table built and its first frame painted at the desktop's scale of 2. The list is meant to take
// under 16 ms, one frame. Run: ./build/bench/favourites_bench
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/merchants/MerchantCache.h"
#include "app/merchants/MerchantLookup.h"
#include "platform/data/Json.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/render/Renderer.h"
#include "screens/merchants/FavouriteEntries.h"
#include "screens/merchants/FavouritesList.h"
#include "shell/lists/RowSpinners.h"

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
            Json::array({1000 + i,
                         "Boutique du centre " + n,
                         n + " rue du Lac",
                         "73420",
                         "Selbrine",
                         "04 79 00 00 00",
                         101,
                         10101,
                         "61.1030731",
                         "5.7302919",
                         "1",
                         i % 4 == 0 ? "1" : "0",
                         "0",
                         "as" + std::to_string(20000 + i),
                         "0",
                         "0",
                         "0",
                         "Le pain de l@$@artisan, depuis 1920 au centre-ville.",
                         "Du mardi au samedi",
                         "0",
                         "0",
                         "https://img.test/medias/" + n + ".png",
                         "0",
                         "0",
                         "--",
                         "--",
                         "--",
                         "--",
                         "--",
                         "--"});
    }
    app::ServerReply r;
    r.status = 200;
    r.body = reply.dump();
    return r;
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
    platform::HeadlessHost host;
    app::AppContext ctx(host.platform());
    app::storeLookupAnswer(host.files, answer(), app::LookupStoring::UpsertEvery);
    const std::vector<std::string> favourites = keys();
    shell::RowSpinners spinners(ctx);
    spinners.allow();
    screens::merchants::FavouritesList list(ctx, spinners);
    auto page = std::make_shared<platform::Group>();
    host.stage.insert(page);
    QImage target(static_cast<int>(host.stage.viewableWidth() * 2),
                  static_cast<int>(host.stage.viewableHeight() * 2), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto entries = screens::merchants::favouriteEntries(app::readCommercesOf(host.files, favourites));
        list.show(*page, 84, std::move(entries), {});
        platform::render::renderInto(target, host.stage, 2);
        state.PauseTiming();
        spinners.stop();
        spinners.allow();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(list.table()->getNumRows());
}
BENCHMARK(BM_FavouritesList300WithItsFirstFrame)->Unit(benchmark::kMillisecond);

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
