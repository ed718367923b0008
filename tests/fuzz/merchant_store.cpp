// The merchant cache on a real SQLite file. Each input is a reply of a merchant script, given to the
// refill, the single-merchant refill and the upsert over a cache that already holds one merchant: a
// refused reply leaves the cache as it was, an accepted one leaves exactly the merchants the reader
// took from it (the later values of a repeated `asnumber` winning; the upsert keeps the others, the
// refills the row of an item that did not read), and storing the same reply again changes nothing.

#include <cstdint>
#include <map>

#include "app/merchants/MerchantCache.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using Rows = std::map<std::string, platform::DbRow>;  // by asnumber

Rows byAsnumber(const std::vector<platform::DbRow>& rows) {
    Rows out;
    for (const auto& row : rows) {
        auto as = row.find("asnumber");
        fuzz::check(as != row.end(), "every row has its asnumber", fuzz::describe(row));
        fuzz::check(out.emplace(as->second, row).second, "one row per asnumber", fuzz::describe(row));
    }
    return out;
}

Rows cached(const platform::Files& files) {
    return byAsnumber(app::readCommerces(files));
}

// The rows the items give, by asnumber, the later item winning.
std::map<std::string, app::MerchantValues> expectedRows(const std::vector<platform::Json>& items) {
    std::map<std::string, app::MerchantValues> out;
    for (const auto& item : items) {
        auto values = app::merchantValues(item);
        fuzz::check(values.has_value(), "a merchant item has its values");
        out[(*values)[app::kValueOfAsnumber]] = *values;
    }
    return out;
}

void checkRow(const platform::DbRow& row, const app::MerchantValues& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto stored = row.find(std::string(app::kMerchantColumns[i + 1]));
        fuzz::check(
            stored != row.end() && stored->second == values[i], "the row holds the merchant",
            std::string(app::kMerchantColumns[i + 1]) + ": " + values[i] + " / " + fuzz::describe(row));
    }
}

void seed(const platform::Files& files) {
    platform::Json one = platform::Json::array();
    for (int p = 1; p <= 30; ++p) one.push_back(p == 14 ? "seed-as" : "v" + std::to_string(p));
    const std::string reply = platform::toJsonText(platform::Json{{"comm1", one}});
    fuzz::check(app::refillCommerces(files, reply).ok, "the seed is stored");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body = fuzz::text(data, size);
    const platform::Files files = fuzz::scratch().files();
    seed(files);
    const Rows before = cached(files);

    auto list = app::CommList::parse(body);
    auto refill = app::refillCommerces(files, body);
    if (!list) {
        fuzz::check(!refill.ok, "a reply that is no merchant list is refused");
        fuzz::check(cached(files) == before, "a refused refill leaves the cache as it was");
        fuzz::check(!app::upsertCommerces(files, body).ok && cached(files) == before,
                    "a refused upsert leaves the cache as it was");
        fuzz::check(!app::refillOneCommerce(files, body).ok && cached(files) == before,
                    "a refused single refill leaves the cache as it was");
        return 0;
    }
    const app::MerchantItems items = app::merchantItems(*list);
    // The seed's row stays through a refill when an item that did not read names it.
    const bool seedKept = items.unreadableKeys.count("seed-as") > 0;
    fuzz::check(refill.ok, "a merchant list is stored", refill.error);
    fuzz::check(refill.stored == items.items.size(), "every merchant item is written");
    const auto expected = expectedRows(items.items);
    const bool seedExtra = seedKept && !expected.count("seed-as");
    const Rows refilled = cached(files);
    fuzz::check(refilled.size() == expected.size() + (seedExtra ? 1 : 0),
                "the refill holds the reply's merchants only");
    for (const auto& [as, values] : expected) {
        auto row = refilled.find(as);
        fuzz::check(row != refilled.end(), "every merchant of the reply has its row", as);
        checkRow(row->second, values);
    }
    fuzz::check(app::refillCommerces(files, body).ok && cached(files) == refilled,
                "refilling twice changes nothing");

    // The upsert over the seed keeps the merchants the reply does not name.
    seed(files);
    auto upsert = app::upsertCommerces(files, body);
    fuzz::check(upsert.ok, "a merchant list is upserted", upsert.error);
    const Rows upserted = cached(files);
    for (const auto& [as, row] : upserted) {
        auto values = expected.find(as);
        if (values != expected.end()) {
            checkRow(row, values->second);
        } else {
            fuzz::check(before.count(as) && before.at(as) == row,
                        "the upsert leaves other merchants as they were");
        }
    }
    fuzz::check(upserted.size() == expected.size() + (expected.count("seed-as") ? 0 : 1),
                "the upsert adds the reply's merchants");
    fuzz::check(app::upsertCommerces(files, body).ok && cached(files) == upserted,
                "upserting twice changes nothing");

    // The single refill keeps the first merchant only.
    auto one = app::refillOneCommerce(files, body);
    fuzz::check(one.ok, "a merchant list is stored as one merchant", one.error);
    const Rows single = cached(files);
    const bool firstIsSeed = !items.items.empty() &&
                             (*app::merchantValues(items.items.front()))[app::kValueOfAsnumber] == "seed-as";
    fuzz::check(single.size() == (items.items.empty() ? 0u : 1u) + (seedKept && !firstIsSeed ? 1u : 0u),
                "the single refill holds one merchant");
    if (!items.items.empty()) {
        auto values = app::merchantValues(items.items.front());
        auto row = single.find((*values)[app::kValueOfAsnumber]);
        fuzz::check(row != single.end(), "the single refill holds the first merchant");
        checkRow(row->second, *values);
    }
    return 0;
}
