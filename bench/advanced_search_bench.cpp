// The advanced search's results with 1,000 hits under 10 headings: the reply stored into the
// merchant cache (an empty cache, then over the same rows as a later search of the same words),
// and the list: its entries made from the stored hits, the table built and its first frame painted
// at the desktop's scale of 2. The list is meant to take under 16 ms, one frame.
// Run: ./build/bench/advanced_search_bench
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppContext.h"
#include "app/merchants/AdvancedSearch.h"
#include "app/merchants/MerchantCache.h"
#include "platform/data/Json.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/render/Renderer.h"
#include "screens/advsearch/ResultsList.h"
#include "shell/lists/RowSpinners.h"

namespace {

using platform::Json;

// The heading step is kHits / kHeadings, here 100, so the first must stay a multiple of the second
// to give exactly that many headings: 1000 hits with 3 headings would step by 333 and put headings
// at 0, 333, 666 and 999, which is four. More headings than hits would make the step 0 and the
// modulo in reply() a division by zero.
constexpr int kHits = 1000;
constexpr int kHeadings = 10;

// The reply: a heading before every hundred merchants.
std::string reply() {
    Json o = Json::object();
    // One counter numbers headings and merchants together, so the keys run without a gap: comm1 is
    // the first heading, comm2 to comm101 its merchants, comm102 the second heading, and comm1010
    // the last merchant.
    int n = 0;
    for (int i = 0; i < kHits; ++i) {
        if (i % (kHits / kHeadings) == 0) {
            Json h = Json::array();
            // A heading has the same 29 positions as a merchant, counted from 1: the marker stands
            // where a merchant has its name, the title where it has its description, and the rest
            // is empty.
            for (int p = 1; p <= 29; ++p)
                h.push_back(p == 2 ? "iscategory" : p == 18 ? "Catégorie " + std::to_string(i) : "");
            o["comm" + std::to_string(++n)] = h;
        }
        // 7919 shares no factor with 1000, so the numbers 0 to 999 each come once but out of
        // order: 0, 919, 838, 757 and so on. Names therefore do not arrive sorted; with more than
        // 1,000 hits they would repeat.
        const std::string k = std::to_string((i * 7919) % 1000);
        o["comm" + std::to_string(++n)] = Json::array({1000 + i,
                                                       "Boutique l@$@Atelier du centre " + k,
                                                       k + " rue du Lac",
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
                                                       "Le pain de l@$@artisan, depuis 1920.",
                                                       "Du mardi au samedi",
                                                       "0",
                                                       "0",
                                                       "https://img.test/medias/" + k + ".png",
                                                       "0",
                                                       "0",
                                                       "--",
                                                       "--",
                                                       "--",
                                                       "--",
                                                       "--"});
    }
    return o.dump();
}

void BM_AdvancedSearchStore1000IntoAnEmptyCache(benchmark::State& state) {
    platform::HeadlessHost host;
    // Built once before the loop, so that making the JSON text is not part of the measured time.
    const std::string body = reply();
    const std::string file = host.files.path(platform::Dir::Documents, app::kMerchantFile);
    for (auto _ : state) {
        state.PauseTiming();
        // Without this every pass after the first would find the rows of the one before. On the
        // first pass there is no file yet, which remove() accepts without an error.
        std::filesystem::remove(file);
        state.ResumeTiming();
        auto r = app::storeAdvancedSearch(host.files, body);
        if (!r.store) state.SkipWithError(r.store.error.c_str());
    }
}
BENCHMARK(BM_AdvancedSearchStore1000IntoAnEmptyCache)->Unit(benchmark::kMillisecond);

void BM_AdvancedSearchStore1000OverTheSameRows(benchmark::State& state) {
    platform::HeadlessHost host;
    const std::string body = reply();
    // This untimed store fills the cache, so that even the first measured pass meets rows that are
    // already there.
    app::storeAdvancedSearch(host.files, body);
    for (auto _ : state) {
        auto r = app::storeAdvancedSearch(host.files, body);
        if (!r.store) state.SkipWithError(r.store.error.c_str());
    }
}
BENCHMARK(BM_AdvancedSearchStore1000OverTheSameRows)->Unit(benchmark::kMillisecond);

void BM_AdvancedSearchList1000WithItsFirstFrame(benchmark::State& state) {
    platform::HeadlessHost host;
    app::AppContext ctx(host.platform());
    // Stored once, outside the timing: the loop starts from the hits in memory and measures
    // neither parsing nor the database.
    const auto stored = app::storeAdvancedSearch(host.files, reply());
    shell::RowSpinners spinners(ctx);
    spinners.allow();
    screens::advsearch::ResultsList list(ctx, spinners);
    auto page = std::make_shared<platform::Group>();
    host.stage.insert(page);
    // Twice the stage in each direction, to match the scale of 2 given to renderInto; the two must
    // change together. The image is reused, so its allocation is not measured.
    QImage target(static_cast<int>(host.stage.viewableWidth() * 2),
                  static_cast<int>(host.stage.viewableHeight() * 2), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        list.show(*page, 84, screens::advsearch::resultEntries(stored.hits), {});
        platform::render::renderInto(target, host.stage, 2);
        // Resetting the spinners prepares the next pass and is no part of showing a list, so it
        // stays off the clock.
        state.PauseTiming();
        spinners.stop();
        spinners.allow();
        state.ResumeTiming();
    }
    // Read after the loop, from the table of the last pass.
    state.counters["rows"] = static_cast<double>(list.table()->getNumRows());
}
BENCHMARK(BM_AdvancedSearchList1000WithItsFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already set in the environment. It has to come before the
    // QGuiApplication, which chooses its platform when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);  // fonts and text layout need it
    benchmark::Initialize(&argc, argv);
    // Initialize has taken its own flags out of argv, so whatever is left is unknown, and a
    // mistyped flag ends the program with 1 before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
