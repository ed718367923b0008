// The congress pass's reserved deals at 2,000 deals: storing a reply (reading it, the upsert by
// `bpnum`, the purge of ended deals, one transaction) next to a bare insert of the same rows in one
// transaction; and the banded list, its build from the table alone and with its first frame (the
// tab opened on its reply, its rows drawn and the frame painted; goal: under 16 ms).
// Run: ./build/bench/reserved_deals_bench
#include <benchmark/benchmark.h>

#include <string>

#include "app/passes/ReservedDeals.h"
#include "bench/BenchApp.h"
#include "platform/data/Json.h"
#include "platform/store/Database.h"
#include "shell/lists/ReservedDealList.h"
#include "shell/lists/ReservedDealsTab.h"

namespace {

constexpr int kDeals = 2000;
// Sunday 2026-12-27 10:00 in Paris: every deal below ends later.
constexpr int64_t kNow = 1798362000;
const app::GeoPoint kUser{45.0, 6.0};

std::string reply() {
    platform::Json r = platform::Json::object();
    for (int i = 1; i <= kDeals; ++i) {
        const std::string n = std::to_string(i);
        const double metres = (i * 7919) % 20000;
        char start[16];
        std::snprintf(start, sizeof start, "%02d 12 2026", 1 + i % 27);
        r["comm" + n] = platform::Json::array(
            {std::to_string(7000 + i), "Remise congressiste " + n,
             "Sur présentation de votre badge, 10 @$@ sur toute la boutique.",
             "as" + std::to_string(20000 + i % 300), "Boutique " + n,
             std::to_string(kUser.latitude + metres / 111125.0), std::to_string(kUser.longitude),
             "https://www.tavelo-app.fr/photos/bp/" + n + ".jpg", "0", std::string(start), "31 01 2027"});
    }
    return platform::toJsonText(r);
}

void BM_StoreReservedReply(benchmark::State& state) {
    const std::string body = reply();
    BenchFolder folder;
    int run = 0;
    for (auto _ : state) {
        const std::string path = folder.file("bpcongres" + std::to_string(run++) + ".sqlite");
        auto deals = app::readReservedDeals(app::kCongressDeals, body);
        auto result = app::storeReservedDeals(app::kCongressDeals, path, *deals, kNow);
        if (!result.ok || result.stored != kDeals) state.SkipWithError("the reply was not stored");
    }
    state.SetItemsProcessed(state.iterations() * kDeals);
}
BENCHMARK(BM_StoreReservedReply)->Unit(benchmark::kMillisecond);

// The same rows, already read, inserted by one prepared statement in one transaction.
void BM_PlainInsertReserved(benchmark::State& state) {
    const auto deals = *app::readReservedDeals(app::kCongressDeals, reply());
    BenchFolder folder;
    int run = 0;
    for (auto _ : state) {
        auto db = platform::Database::open(folder.file("plain" + std::to_string(run++) + ".sqlite"));
        db.value.exec(
            "CREATE TABLE mybonsplanscongres (id INTEGER PRIMARY KEY, bpnum, titre, texte, asnumber, nom, "
            "latitude, longitude, photo, ext, date_dbt, date_fin, read, timestampfin)");
        db.value.transaction([&](platform::Database& tx) {
            auto insert = tx.prepare(
                "INSERT INTO mybonsplanscongres (bpnum, titre, texte, asnumber, nom, latitude, longitude, "
                "photo, "
                "ext, date_dbt, date_fin, read, timestampfin) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', "
                "?)");
            for (const auto& d : deals.items) {
                const std::string end = std::to_string(d.timestampfin);
                insert.value.runRow(std::vector<platform::SqlRef>{d.bpnum, d.titre, d.texte, d.asnumber,
                                                                  d.nom, d.latitude, d.longitude, d.photo,
                                                                  d.ext, d.date_dbt, d.date_fin, end});
            }
            return true;
        });
    }
    state.SetItemsProcessed(state.iterations() * kDeals);
}
BENCHMARK(BM_PlainInsertReserved)->Unit(benchmark::kMillisecond);

void BM_ReservedListBuild(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = folder.file("bpcongres.sqlite");
    app::storeReservedDeals(app::kCongressDeals, path, *app::readReservedDeals(app::kCongressDeals, reply()),
                            kNow);
    const app::EditionConfig config;
    for (auto _ : state) {
        auto list = shell::loadReservedDealList(path, app::kCongressDealTable, kUser, config.palierDistance);
        benchmark::DoNotOptimize(list.deals.data());
    }
}
BENCHMARK(BM_ReservedListBuild)->Unit(benchmark::kMillisecond);

// A scene that holds the tab alone, opened as the pass opens it.
class TabScene : public platform::Scene {
  public:
    TabScene(app::AppContext& ctx, shell::RowSpinners& spinners)
        : tab_(ctx, app::kCongressDeals, {"Bons plans dédiés aux participants à des evenements", "Bientôt"},
               spinners) {}
    void create(platform::Group& view, const platform::Params&) override { tab_.open(view, 80); }

  private:
    shell::ReservedDealsTab tab_;
};

void BM_ReservedListFirstFrame(benchmark::State& state) {
    BenchApp bench(kUser);
    // Stored once; each reply then holds no deal, so that the frame measures the list alone.
    app::storeReservedDeals(app::kCongressDeals, bench.documentsFile("bpcongres.sqlite"),
                            *app::readReservedDeals(app::kCongressDeals, reply()), kNow);
    bench.host.net().on("json_bonplan.php", platform::ScriptedReply::ok("{}", 0));
    shell::RowSpinners spinners(bench.ctx);
    measureFirstFrame(state, bench, "Tab", [&] { return std::make_unique<TabScene>(bench.ctx, spinners); });
}
BENCHMARK(BM_ReservedListFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
