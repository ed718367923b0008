// Storing a deal reply of 5,000 items into bp.sqlite (reading the reply, then the upsert, purge and
// unread count in one transaction), next to a plain SQLite insert of the same rows into the same
// table (bench/PlainInsert.h), each with TZ unset (/TZ:0) and set (/TZ:1). Run:
// ./build/bench/deal_store_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/sync/DealStore.h"
#include "bench/BenchFolder.h"
#include "bench/PlainInsert.h"
#include "bench/Spread.h"
#include "platform/data/Json.h"
#include "platform/store/Database.h"

namespace {

constexpr int kDeals = 5000;
// Sunday 2026-12-27 10:00 in Paris: every deal below ends later.
constexpr int64_t kNow = 1798362000;

// The zone of a run: range(0) 0 leaves TZ unset (glibc then reads /etc/localtime, and looks at it
// again at each conversion), 1 sets TZ=Europe/Paris. The zone the program started with comes back
// at the end of the run.
class Zone {
  public:
    explicit Zone(const benchmark::State& state) {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        if (state.range(0)) {
            setenv("TZ", "Europe/Paris", 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ~Zone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    Zone(const Zone&) = delete;
    Zone& operator=(const Zone&) = delete;

  private:
    std::optional<std::string> saved_;
};

std::string dealReply() {
    platform::Json reply = platform::Json::object();
    for (int i = 1; i <= kDeals; ++i) {
        const std::string n = std::to_string(i);
        reply["comm" + n] = platform::Json::array(
            {std::to_string(10000 + i), "Remise de 10 % sur la collection " + n,
             "Une remise de 10 @$@ sur toute la collection, valable en magasin sur présentation de "
             "l@$@application.",
             std::to_string(500 + i % 300), "Boutique " + n, "61.1007" + n, "5.7128" + n,
             "https://www.tavelo-app.fr/photos/bp/" + n + ".jpg", "0", "01 12 2026", "31 01 2027", "", "0",
             std::to_string(1 + i % 4), std::to_string(i % 12), std::to_string(i % 5),
             "https://www.tavelo-app.fr/photos/bp/" + n + "_2.jpg", "0", i % 10 == 0 ? "1" : "0"});
    }
    return platform::toJsonText(reply);
}

void BM_StoreDealReply(benchmark::State& state) {
    const Zone zone(state);
    const std::string body = dealReply();
    BenchFolder folder;
    int run = 0;
    for (auto _ : state) {
        const std::string path = folder.file("bp" + std::to_string(run++) + ".sqlite");
        auto deals = app::readDealList(body);
        auto result = app::DealStore(path).store(*deals, true, kNow);
        if (!result.ok || result.unread != kDeals) state.SkipWithError("the reply was not stored");
        benchmark::DoNotOptimize(result.unread);
    }
    state.SetItemsProcessed(state.iterations() * kDeals);
}
BENCHMARK(BM_StoreDealReply)
    ->ArgName("TZ")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::spread);

// Only reading the reply (JSON, CommList, DealArrays with their dates): the share of the store above
// that is not SQLite.
void BM_ReadDealReply(benchmark::State& state) {
    const Zone zone(state);
    const std::string body = dealReply();
    for (auto _ : state) {
        auto deals = app::readDealList(body);
        benchmark::DoNotOptimize(deals->items.size());
    }
    state.SetItemsProcessed(state.iterations() * kDeals);
}
BENCHMARK(BM_ReadDealReply)
    ->ArgName("TZ")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::spread);

// The same rows, already read, inserted plainly (bench/PlainInsert.h).
void BM_PlainInsert(benchmark::State& state) {
    const Zone zone(state);
    const auto deals = *app::readDealList(dealReply());
    std::vector<app::DealStamps> stamps(deals.items.size());
    std::vector<app::RowRefs> rows;
    for (std::size_t i = 0; i < deals.items.size(); ++i)
        rows.push_back(app::dealRow(deals.items[i], stamps[i]));
    BenchFolder folder;
    int run = 0;
    for (auto _ : state)
        bench::plainInsert(folder.file("plain" + std::to_string(run++) + ".sqlite"), app::kDealTable, rows);
    state.SetItemsProcessed(state.iterations() * kDeals);
}
BENCHMARK(BM_PlainInsert)->ArgName("TZ")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(bench::spread);

// A second reply of the same deals over the stored ones: every row updated, none inserted.
void BM_StoreDealReplyOverStored(benchmark::State& state) {
    const Zone zone(state);
    const std::string body = dealReply();
    BenchFolder folder;
    const std::string path = folder.file("bp.sqlite");
    app::DealStore(path).store(*app::readDealList(body), true, kNow);
    for (auto _ : state) {
        auto deals = app::readDealList(body);
        auto result = app::DealStore(path).store(*deals, true, kNow);
        if (!result.ok) state.SkipWithError("the reply was not stored");
    }
    state.SetItemsProcessed(state.iterations() * kDeals);
}
BENCHMARK(BM_StoreDealReplyOverStored)
    ->ArgName("TZ")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::spread);

}  // namespace

BENCHMARK_MAIN();
