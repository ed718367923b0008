// How long the readers and stores take over hostile documents (tests/support/HostileDocuments.h):
// each must be refused, or stored when well-formed, within a second. Run:
// ./build/bench/hostile_reply_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/sync/DealStore.h"
#include "platform/data/Xml.h"
#include "shell/util.h"
#include "tests/support/HostileDocuments.h"

namespace {

// The result goes unchecked, so a refusal and a successful reading are timed alike. The callers
// build the body beforehand, which keeps its making out of the time.
void readDeals(benchmark::State& state, const std::string& body) {
    for (auto _ : state) benchmark::DoNotOptimize(app::readDealList(body));
}

void BM_DeepDealList(benchmark::State& state) {
    readDeals(state, hostile::deepJson());
}
void BM_HugeBrokenDealList(benchmark::State& state) {
    readDeals(state, hostile::hugeBrokenJson());
}
void BM_HugeDealListStored(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "tavelo-hostile-bench").string();
    std::filesystem::create_directories(folder);
    const app::DealStore store(folder + "/bp.sqlite");
    const std::string body = hostile::hugeDealReply();
    for (auto _ : state) {
        auto deals = app::readDealList(body);
        // A list that is refused or not stored ends the program at once, so that no time is
        // reported for work that was not done.
        if (!deals || !store.store(*deals, true, 0).ok) std::abort();
    }
    std::filesystem::remove_all(folder);
}
void BM_DealListCutAtEveryOffset(benchmark::State& state) {
    std::string whole = "{";
    for (int i = 1; i <= 3; ++i)
        whole +=
            "\"comm" + std::to_string(i) + "\":[\"500" + std::to_string(i) +
            "\",\"Un café offert\",\"Pour tout petit-déjeuner commandé\",\"as20013\",\"Le Vestiaire\","
            "\"61.10\",\"5.72\",\"https://www.tavelo-app.fr/medias/bonsplans/5001.png\",\"0\",\"07 12 2026\","
            "\"27 12 2026\",\"\",\"3/7\",\"2\",\"0\",\"0\",\"0\",\"0\",\"0\"],";
    // Each entry ends with a comma; the last one is overwritten by the closing brace, which makes
    // the whole a complete JSON object.
    whole.back() = '}';
    // One iteration reads every proper prefix, from the empty text to the one lacking just the
    // final brace, so the reported time is the sum of whole.size() readings. Some cuts fall inside
    // a two-byte letter such as "é", which leaves invalid UTF-8 at the end.
    for (auto _ : state)
        for (std::size_t cut = 0; cut < whole.size(); ++cut)
            benchmark::DoNotOptimize(app::readDealList(std::string_view(whole).substr(0, cut)));
}
void BM_DeepXml(benchmark::State& state) {
    const std::string doc = hostile::deepXml();
    for (auto _ : state) benchmark::DoNotOptimize(platform::parseXml(doc));
}
void BM_HugeXml(benchmark::State& state) {
    const std::string doc = hostile::hugeXml();
    for (auto _ : state) benchmark::DoNotOptimize(platform::parseXml(doc));
}
void BM_EntityXml(benchmark::State& state) {
    // One iteration parses all the documents in turn, so the time is their total and not that of a
    // single document.
    for (auto _ : state)
        for (const char* doc : hostile::kEntityXml) benchmark::DoNotOptimize(platform::parseXml(doc));
}
void BM_DeepMarkup(benchmark::State& state) {
    const std::string text = hostile::deepMarkup();
    for (auto _ : state) {
        // A CollectError is an accepted outcome here, and its cost belongs to the measured time.
        // Uncaught, it would end the whole program and the benchmarks after this one would not
        // run.
        try {
            benchmark::DoNotOptimize(shell::util::collect(text));
        } catch (const shell::util::CollectError&) {
        }
    }
}
void BM_HugeMarkup(benchmark::State& state) {
    const std::string text = hostile::hugeMarkup();
    // There is no catch here, unlike in BM_DeepMarkup: this text is expected to be collected, and
    // an exception would stop the program.
    for (auto _ : state) benchmark::DoNotOptimize(shell::util::collect(text));
}

}  // namespace

BENCHMARK(BM_DeepDealList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeBrokenDealList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeDealListStored)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DealListCutAtEveryOffset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepMarkup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeMarkup)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
