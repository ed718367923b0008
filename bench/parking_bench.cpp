// The car parks screen's refresh with 500 car parks: the car parks of the last fill ordered again
// from the user's position (band, members first, distance), their headings, the rows of the table
// replaced with the scroll position kept, and the first frame painted at the desktop's scale of 2.
// Meant to take under 16 ms, one frame. The fill before it (the cache read with the distance
// functions) is measured beside it. Run: ./build/bench/parking_bench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/merchants/MerchantCache.h"
#include "bench/BenchApp.h"
#include "platform/data/Json.h"
#include "screens/merchants/ParkingEntries.h"
#include "screens/merchants/ParkingList.h"

namespace {

using platform::Json;

constexpr int kCarParks = 500;

// 500 car parks spread over some 8 km around the town, one in five a member.
std::string answer() {
    Json reply = Json::object();
    for (int i = 0; i < kCarParks; ++i) {
        const double dLat = ((i * 7919) % 1000 - 500) * 0.00008;
        const double dLon = ((i * 104729) % 1000 - 500) * 0.00016;
        reply["comm" + std::to_string(i + 1)] = BenchMerchant{.comnum = 1000 + i,
                                                              .nom = "Parking du centre " + std::to_string(i),
                                                              .adresse = std::to_string(i) + " rue du Lac",
                                                              .cat1 = 915,
                                                              .cat2 = 9151,
                                                              .latitude = platform::decimalText(61.1 + dLat),
                                                              .longitude = platform::decimalText(5.71 + dLon),
                                                              .adh = i % 5 == 0 ? "1" : "0",
                                                              .parking = "1",
                                                              .asnumber = "as" + std::to_string(20000 + i),
                                                              .description = "Parking",
                                                              .horaires = "24h/24"}
                                                    .item();
    }
    return reply.dump();
}

struct Fixture {
    BenchApp bench{std::nullopt, Prints::On};
    app::AppContext& ctx = bench.ctx;
    PaintedPage frame{bench};
    screens::merchants::ParkingList::Figures figures;
    screens::merchants::ParkingList list{ctx, figures};

    Fixture() { app::refillCommerces(bench.host.files, answer()); }
    std::string cache() const { return bench.documentsFile(app::kMerchantFile); }
};

void BM_ParkingFill500FromTheCache(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        auto entries = screens::merchants::loadParkings(f.cache(), {61.1, 5.71}, f.ctx.config.palierDistance);
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_ParkingFill500FromTheCache)->Unit(benchmark::kMillisecond);

void BM_ParkingRefresh500WithItsFirstFrame(benchmark::State& state) {
    Fixture f;
    const auto& tiers = f.ctx.config.palierDistance;
    auto entries = screens::merchants::loadParkings(f.cache(), {61.1, 5.71}, tiers);
    for (std::size_t i = 0; i < entries.size(); ++i) f.figures[entries[i].asnumber] = std::to_string(i % 60);
    f.list.show(*f.frame.page, 84, entries, screens::merchants::parkingHeadings(entries, tiers), {});
    f.list.table()->scrollToY({.y = -1500, .time = 0});
    app::GeoPoint user{61.1, 5.71};
    for (auto _ : state) {
        // The user walks a little between two refreshes.
        user.latitude += 0.0001;
        screens::merchants::measureParkings(entries, user);
        screens::merchants::orderParkings(entries, tiers);
        f.list.show(*f.frame.page, 84, entries, screens::merchants::parkingHeadings(entries, tiers), {});
        f.frame.paint();
    }
    state.counters["rows"] = static_cast<double>(f.list.table()->getNumRows());
}
BENCHMARK(BM_ParkingRefresh500WithItsFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
