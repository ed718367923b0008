// The deal list of 1,000 cached deals: the build from the slot's file (the query ordered by the
// SQL distance functions, the theme walk, the band walk, the sort and the headings), and the build
// with the screen's first frame (the list screen created on its reply, its rows drawn and the
// frame painted). Goal: under 16 ms. Run: build/bench/deal_list_bench

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchApp.h"
#include "platform/store/Database.h"
#include "screens/deals/DealListBuild.h"
#include "screens/deals/PAGE_BonsPlans.h"

namespace {

const app::GeoPoint kUser{45.0, 6.0};

// 1,000 deals within 20 km of the user, over 60 days of starts and a few themes.
void seedDeals(const std::string& path) {
    auto db = platform::Database::open(path);
    db.value.exec(
        "CREATE TABLE IF NOT EXISTS mybonsplans (id INTEGER PRIMARY KEY, bpnum, titre, texte, asnumber, nom, "
        "latitude, longitude, photo, ext, date_dbt, date_fin, read, timestampfin, timestampdbt, theme, "
        "section, cat, sscat, photo2, photo3, promo)");
    db.value.transaction([](platform::Database& d) {
        for (int i = 0; i < 1000; ++i) {
            const double metres = (i * 7919) % 20000;
            const std::string lat = std::to_string(kUser.latitude + metres / 111125.0);
            const int day = 1 + i % 28, month = 1 + (i / 28) % 2;
            char start[16];
            std::snprintf(start, sizeof start, "%02d %02d 2024", day, month);
            d.run(
                "INSERT INTO mybonsplans (bpnum, titre, texte, asnumber, nom, latitude, longitude, photo, "
                "ext, "
                "date_dbt, date_fin, read, theme, cat, sscat, promo) VALUES (?, ?, '', ?, ?, ?, ?, '', '', "
                "?, "
                "'30 12 2030', ?, ?, '1', '1', '0')",
                {std::to_string(5000 + i), "Bon plan numero " + std::to_string(i), "AS" + std::to_string(i),
                 "Commerce " + std::to_string(i), lat, std::to_string(kUser.longitude), std::string(start),
                 std::string(i % 3 ? "0" : "1"), std::string(i % 4 ? "1/4" : "0/5")});
        }
        return true;
    });
}

void BM_DealListBuild(benchmark::State& state) {
    BenchFolder folder;
    seedDeals(folder.file("bp.sqlite"));
    const app::EditionConfig config;
    for (auto _ : state) {
        auto list =
            screens::deals::loadDealList(folder.file("bp.sqlite"), {}, {}, kUser, config.palierDistance);
        benchmark::DoNotOptimize(list.deals.data());
    }
}
BENCHMARK(BM_DealListBuild)->Unit(benchmark::kMillisecond);

void BM_DealListFirstFrame(benchmark::State& state) {
    BenchApp bench(kUser);
    bench.host.net().on("json_bp.php", platform::ScriptedReply::ok("{}", 0));
    seedDeals(bench.documentsFile("bp.sqlite"));
    measureFirstFrame(state, bench, "PAGE_BonsPlans",
                      [&ctx = bench.ctx] { return std::make_unique<screens::deals::PAGE_BonsPlans>(ctx); });
}
BENCHMARK(BM_DealListFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
