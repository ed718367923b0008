// The news list of 1,000 stored items: the build from the channel's file (every row read, the sort
// by section and start, the headings), and the build with the screen's first frame (the list
// screen created, its rows drawn and the frame painted). Goal: under 16 ms. Run:
// build/bench/news_list_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/BenchApp.h"
#include "platform/store/Database.h"
#include "screens/news/NewsListBuild.h"
#include "screens/news/PAGE_Actualites.h"

namespace {

// 1,000 items over the four sections (some as text, some as numbers) and 60 days of starts, a third
// of them read.
void seedNews(const std::string& path) {
    auto db = platform::Database::open(path);
    db.value.exec(
        "CREATE TABLE IF NOT EXISTS myactualites (id INTEGER PRIMARY KEY, actunum, titre, texte, photo, ext, "
        "date_dbt, read, timestampdbt, section)");
    db.value.transaction([](platform::Database& d) {
        for (int i = 0; i < 1000; ++i) {
            const int day = 1 + i % 28, month = 1 + (i / 28) % 2;
            char start[16];
            std::snprintf(start, sizeof start, "%02d %02d 2024", day, month);
            d.run(
                "INSERT INTO myactualites (actunum, titre, texte, photo, ext, date_dbt, read, timestampdbt, "
                "section) VALUES (?, ?, '', ?, '30 12 2030', ?, ?, ?, ?)",
                {std::to_string(7000 + i), "Actualité numéro " + std::to_string(i) + " du cœur de ville",
                 "https://www.example.test/medias/" + std::to_string(i) + ".png", std::string(start),
                 std::string(i % 3 ? "0" : "1"), std::to_string(1704067199 + (i * 7919) % 5184000),
                 std::to_string(1 + i % 4)});
        }
        return true;
    });
}

void BM_NewsListBuild(benchmark::State& state) {
    BenchFolder folder;
    seedNews(folder.file("actu.sqlite"));
    for (auto _ : state) {
        auto list = screens::news::loadNewsList(folder.file("actu.sqlite"));
        benchmark::DoNotOptimize(list.entries.data());
    }
}
BENCHMARK(BM_NewsListBuild)->Unit(benchmark::kMillisecond);

void BM_NewsListFirstFrame(benchmark::State& state) {
    BenchApp bench;
    seedNews(bench.documentsFile("actu.sqlite"));
    measureFirstFrame(state, bench, "PAGE_Actualites",
                      [&ctx = bench.ctx] { return std::make_unique<screens::news::PAGE_Actualites>(ctx); });
}
BENCHMARK(BM_NewsListFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
