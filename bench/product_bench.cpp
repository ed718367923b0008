// The catalogue's product table and list, on 1,000 products:
//   BM_ProductUpsert          a reply of 1,000 products read and stored into a fresh file (the
//                             first list of a run), and BM_ProductUpsertAgain over the same
//                             products already stored (every row updated);
//   BM_PlainProductInsert     the same rows, already read, plainly inserted in one transaction:
//                             the floor the upsert is compared with;
//   BM_ProductListBuild       the list from prod.sqlite: query ordered by tridistance, bands,
//                             sort, headings;
//   BM_ProductListFirstFrame  the list screen built on its reply (1,000 products in the table
//                             already): the build, its rows drawn and the frame painted. Goal:
//                             under 16 ms.
// Run: build/bench/product_bench

#include <benchmark/benchmark.h>

#include <string>

#include "app/ProductTable.h"
#include "bench/BenchApp.h"
#include "platform/store/Database.h"
#include "screens/catalogue/PAGE_Catalogue_Listing.h"
#include "screens/catalogue/ProductListBuild.h"

namespace {

using platform::Json;

const app::GeoPoint kUser{45.0, 6.0};

// 1,000 products of category 1 within 20 km of the user, every field filled as the server does.
std::string productReply(int count = 1000) {
    Json reply = Json::object();
    for (int i = 1; i <= count; ++i) {
        const double metres = (i * 7919) % 20000;
        reply["comm" + std::to_string(i)] =
            Json{{"idProd", 8000 + i},
                 {"nomProd", "Produit numéro " + std::to_string(i)},
                 {"prixProd", std::to_string(5 + i % 90) + ".90"},
                 {"descProd", "Une description du produit, sélectionné avec soin."},
                 {"asCom", "as" + std::to_string(20000 + i % 50)},
                 {"nomCom", "Commerce " + std::to_string(i % 50)},
                 {"latCom", kUser.latitude + metres / 111125.0},
                 {"lonCom", std::to_string(kUser.longitude)},
                 {"photoProd", "--"},
                 {"idCat", 1},
                 {"idSscat", 11 + i % 3},
                 {"nomCat", "Mode &amp; Accessoires"},
                 {"nomSscat", "Vêtements"},
                 {"photoProd2", "--"},
                 {"photoProd3", "--"},
                 {"ext_photoProd", "0"},
                 {"ext_photoProd2", "0"},
                 {"ext_photoProd3", "0"},
                 {"th_photoProd", "--"},
                 {"th_photoProd2", "--"},
                 {"th_photoProd3", "--"},
                 {"condCatalog", "Retrait sous 48 h en boutique."},
                 {"CatalogSurplace", "1"},
                 {"Cataloglivraison", "0"},
                 {"Catalogautre", "--"},
                 {"rdv", 0},
                 {"mailCom", "contact@exemple.fr"},
                 {"activDeclin", "0"},
                 {"activStock", "1"},
                 {"promo", i % 7 ? "0" : "1"},
                 {"prixBarre", "99.00"}};
    }
    return reply.dump();
}

void BM_ProductUpsert(benchmark::State& state) {
    const std::string reply = productReply();
    BenchFolder folder;
    const std::string path = folder.file("prod.sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(path.c_str());
        state.ResumeTiming();
        auto result = app::upsertProducts(folder.files(), reply);
        benchmark::DoNotOptimize(result->stored);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ProductUpsert)->Unit(benchmark::kMillisecond);

void BM_ProductUpsertAgain(benchmark::State& state) {
    const std::string reply = productReply();
    BenchFolder folder;
    (void)app::upsertProducts(folder.files(), reply);
    for (auto _ : state) {
        auto result = app::upsertProducts(folder.files(), reply);
        benchmark::DoNotOptimize(result->stored);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ProductUpsertAgain)->Unit(benchmark::kMillisecond);

void BM_PlainProductInsert(benchmark::State& state) {
    const auto list = app::CommList::parse(productReply());
    std::vector<app::Row> rows;
    for (const Json& item : *list) rows.push_back(*app::productRow(item));
    BenchFolder folder;
    const std::string path = folder.file("plain.sqlite");
    std::string names, marks;
    for (std::size_t c = 0; c < app::kProductColumns.size(); ++c) {
        names += (c ? ", " : "") + std::string(app::kProductColumns[c]);
        marks += c ? ", ?" : "?";
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(path.c_str());
        state.ResumeTiming();
        auto db = platform::Database::open(path);
        db.value.exec("CREATE TABLE myproduits (id INTEGER PRIMARY KEY, " + names + ")");
        db.value.transaction([&](platform::Database& tx) {
            auto insert = tx.prepare("INSERT INTO myproduits (" + names + ") VALUES (" + marks + ")");
            for (const auto& row : rows) insert.value.run(row);
            return true;
        });
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PlainProductInsert)->Unit(benchmark::kMillisecond);

void BM_ProductListBuild(benchmark::State& state) {
    BenchFolder folder;
    (void)app::upsertProducts(folder.files(), productReply());
    const app::EditionConfig config;
    for (auto _ : state) {
        auto list = screens::catalogue::loadProductList(folder.file("prod.sqlite"), {"1", "0"},
                                                        screens::catalogue::ProductSort::Distance, kUser,
                                                        config.palierDistance);
        benchmark::DoNotOptimize(list.products.data());
    }
}
BENCHMARK(BM_ProductListBuild)->Unit(benchmark::kMillisecond);

void BM_ProductListFirstFrame(benchmark::State& state) {
    BenchApp bench(kUser);
    // The products are in the table already (the reply brings none): what is timed is the list.
    (void)app::upsertProducts(bench.host.files, productReply());
    bench.host.net().on("json_prod_multiV.php", platform::ScriptedReply::ok("{}", 0));
    const platform::Params params = {
        {"catnumber", "1"}, {"catname", "Mode"}, {"sscatnumber", 0}, {"sscatnom", "Mode"}, {"catrowid", 0}};
    measureFirstFrame(
        state, bench, "PAGE_Catalogue_Listing",
        [&ctx = bench.ctx] { return std::make_unique<screens::catalogue::PAGE_Catalogue_Listing>(ctx); },
        params);
}
BENCHMARK(BM_ProductListFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
