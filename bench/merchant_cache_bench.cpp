// The merchant refill (a category's merchants stored into app.sqlite: the table emptied, then every
// item of the reply written) for 1,000 and 10,000 merchants, next to a plain SQLite insert of the
// same rows into the same table (bench/PlainInsert.h), and the menu search's store of 1,000 and 3,000
// merchant and product hits next to the plain insert of its rows. Both should grow linearly with the count.
// Run:
// ./build/bench/merchant_cache_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/merchants/MerchantCache.h"
#include "app/merchants/MerchantRecord.h"
#include "bench/BenchFolder.h"
#include "bench/PlainInsert.h"
#include "bench/Spread.h"
#include "platform/data/Json.h"
#include "platform/files/Files.h"
#include "platform/store/Database.h"
#include "shell/search/SearchStore.h"
#include "shell/search/SearchTables.h"

namespace {

using platform::Json;

// The values carry no names, so their order is the whole contract: the refill and the plain insert
// both take this array, and a value added or shifted would move all those after it. Types are
// mixed on purpose of the layout: for merchant 25 the ninth value is the text "61.1025" and the
// tenth the number 5.730025.
Json merchant(int i) {
    const std::string n = std::to_string(i);
    return Json::array({i,
                        "Boutique " + n,
                        n + " rue du Lac",
                        "73420",
                        "Selbrine",
                        "04 79 00 00 00",
                        100 + i % 12,
                        10000 + i % 40,
                        "61.10" + n,
                        5.73 + i * 1e-6,
                        "1",
                        i % 3 == 0 ? "1" : "0",
                        "0",
                        "as" + n,
                        "https://www.tavelo-app.fr/photos/c/" + n + ".jpg",
                        "0",
                        "0",
                        "Le pain de l@$@artisan, depuis 1920 au centre-ville.",
                        "Du mardi au samedi de 7 h à 19 h",
                        "https://boutique" + n + ".example.fr",
                        "contact@boutique" + n + ".example.fr",
                        "0",
                        "0",
                        "0",
                        "--",
                        "1",
                        "--",
                        "https://fb/page" + n,
                        "--",
                        "https://insta/" + n,
                        1,
                        0,
                        0});
}

// The reply is an object with keys comm1 to commN, returned as text, so the refill that takes it
// has the parsing to do as well.
std::string merchantReply(int count) {
    Json reply = Json::object();
    for (int i = 1; i <= count; ++i) reply["comm" + std::to_string(i)] = merchant(i);
    return platform::toJsonText(reply);
}

// The items of a search reply: merchants and products, alternating.
std::vector<Json> searchItems(int count) {
    std::vector<Json> items;
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        // Counting from 1, odd numbers become merchants and even ones products: 1,000 items give
        // 500 of each, and an odd count would give one merchant more.
        if (i % 2) {
            items.push_back(Json{{"type", "comm"},
                                 {"ID", n},
                                 {"as", "as" + n},
                                 {"nom", "Boutique " + n},
                                 {"adresse", n + " rue du Lac"},
                                 {"ville", "Selbrine"},
                                 {"cp", "73420"},
                                 {"lat", "61.1" + n},
                                 {"lon", "5.73"},
                                 {"insta", "--"},
                                 {"ouvertInstaT", 1},
                                 {"ouvertExcp", 0},
                                 {"fermeExcp", 0}});
        } else {
            items.push_back(Json{{"type", "prod"},
                                 {"idProd", n},
                                 {"nomProd", "Produit " + n},
                                 {"prixProd", "12.50"},
                                 {"asCom", "as" + n},
                                 {"nomCom", "Boutique " + n},
                                 {"promo", 0}});
        }
    }
    return items;
}

void BM_RefillCommerces(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string body = merchantReply(count);
    // The folder outlives the iterations, so from the second one on the refill finds the rows of
    // the previous one and has them to empty first.
    BenchFolder folder;
    for (auto _ : state) {
        auto result = app::refillCommerces(folder.files(), body);
        if (!result) state.SkipWithError("the reply was not stored");
    }
    // Counts merchants rather than refills, so the rates for 1,000 and 10,000 can be set side by
    // side: linear growth shows as about the same number of items per second.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RefillCommerces)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Apply(bench::spread);

// The references of the rows, bound where they are.
std::vector<app::RowRefs> refsOf(const std::vector<app::Row>& rows) {
    // The result refers to the values inside the rows instead of owning them, so the rows must
    // outlive it and must not be changed or moved meanwhile.
    std::vector<app::RowRefs> refs;
    refs.reserve(rows.size());
    for (const auto& row : rows) refs.push_back(app::refsOf(row));
    return refs;
}

// The same rows as the refill, already read, inserted plainly.
void BM_PlainMerchantInsert(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<app::Row> rows;
    for (int i = 1; i <= count; ++i) rows.push_back(*app::commerceRow(merchant(i)));
    // Taken only once the rows are complete: a later push_back could move them to new memory and
    // leave the references dangling.
    const auto refs = refsOf(rows);
    BenchFolder folder;
    // Numbers the files, plain0.sqlite, plain1.sqlite and so on, so each iteration inserts into a
    // file of its own and never meets the rows, or the cost of removing them, left by the one
    // before.
    int run = 0;
    for (auto _ : state)
        bench::plainInsert(folder.file("plain" + std::to_string(run++) + ".sqlite"), app::kCommerceTable,
                           refs);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PlainMerchantInsert)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Apply(bench::spread);

void BM_StoreSearchReply(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // The items are already Json values here, so the time covers the storing but not the parsing
    // of a reply, which BM_RefillCommerces does include.
    const auto items = searchItems(count);
    BenchFolder folder;
    for (auto _ : state) {
        auto set = shell::storeSearchReply(folder.files(), items);
        benchmark::DoNotOptimize(set.hits.size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StoreSearchReply)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Apply(bench::spread);

// The rows the search store writes (its merchants into mycommerces, its products into myproduits
// without `siteMarchand`, each in its own file), already read, inserted plainly.
void BM_PlainSearchInsert(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<app::Row> merchants, products;
    for (const Json& item : searchItems(count)) {
        if (item["type"] == "comm") {
            // A search hit names its fields while commerceRow expects the positional array, so the
            // hit is turned into that array first. This happens before the loop and stays out of
            // the time.
            merchants.push_back(*app::commerceRow(app::merchantArrayOfNamed(item)));
        } else {
            products.push_back(shell::searchProductRow(item));
        }
    }
    // Both vectors are full by now, which the references need, since they point into them.
    const auto merchantRefs = refsOf(merchants), productRefs = refsOf(products);
    BenchFolder folder;
    int run = 0;
    for (auto _ : state) {
        const std::string n = std::to_string(run++);
        bench::plainInsert(folder.file("app" + n + ".sqlite"), app::kCommerceTable, merchantRefs);
        // Products go in with an explicit column list because their rows do not fill the whole
        // table; the merchants above need none. Both files of an iteration share its number, such
        // as app0.sqlite and prod0.sqlite.
        bench::plainInsert(folder.file("prod" + n + ".sqlite"), app::kProductTable, productRefs,
                           shell::searchProductColumns());
    }
    // Merchants and products are counted together, as in BM_StoreSearchReply, so the two rates
    // compare directly.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PlainSearchInsert)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Apply(bench::spread);

}  // namespace

BENCHMARK_MAIN();
