#include "screens/loyalty/DescrLookups.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/Print.h"
#include "app/merchants/MerchantCache.h"
#include "app/merchants/MerchantLookup.h"
#include "app/merchants/MerchantRecord.h"

namespace screens::loyalty {

namespace {

// Where a column's value stands among the value columns of a merchant (all but `id`).
constexpr std::size_t valueIndex(std::string_view column) {
    for (std::size_t i = 1; i < app::kMerchantColumns.size(); ++i)
        if (app::kMerchantColumns[i] == column) return i - 1;
    return 0;
}
constexpr std::size_t kFidind = valueIndex("fidind");
constexpr std::size_t kFidcom = valueIndex("fidcom");
constexpr const char* kNoProgramme = "--";

// What the lookup of one merchant found.
struct Found {
    enum class Kind { Merchant, Unknown, NoAnswer } kind = Kind::Unknown;
    std::optional<std::string> descr, fidind;
};

// The merchant of the cache, the table made first when it is missing.
std::optional<Found> fromCache(const app::AppContext& ctx, const std::string& asnumber) {
    const platform::Files& files = ctx.sys.files;
    if (auto db = platform::Database::open(files.path(platform::Dir::Documents, app::kMerchantFile)); db)
        app::createCommerceTable(db.value);
    const auto row = app::readCommerce(files, asnumber);
    if (!row) return std::nullopt;
    Found found{Found::Kind::Merchant, std::nullopt, std::nullopt};
    if (auto it = row->find("fidcom"); it != row->end()) found.descr = it->second;
    if (auto it = row->find("fidind"); it != row->end()) found.fidind = it->second;
    return found;
}

// The server's answer, stored by the lookup (an upsert of "comm1"): the merchant of "comm1";
// Unknown when the answer holds no merchant there (an undecodable answer holds none).
Found fromAnswer(app::AppContext& ctx, const app::LookupResult& result) {
    if (!result.reply) return {Found::Kind::NoAnswer, std::nullopt, std::nullopt};
    const platform::Json* first = result.first();
    const auto values = first ? app::merchantValues(*first) : std::nullopt;
    if (!values) return {};
    if (!result.ok())
        app::print(ctx, "loyalty card: a merchant could not be cached (" + result.failure + ")");
    return {Found::Kind::Merchant, (*values)[kFidcom], (*values)[kFidind]};
}

// Ends the lookup of entry `index` with what was found.
void finish(MemberLoad& load, std::size_t index, const Found& found) {
    CardEntry& entry = load.cards.entries[index];
    switch (found.kind) {
        case Found::Kind::Merchant:
            entry.descr = found.descr;
            entry.fidind = found.fidind;
            if (found.fidind == kNoProgramme) load.dropList.insert(index + 2);
            break;
        case Found::Kind::Unknown:
            load.dropList.insert(index + 2);
            break;
        case Found::Kind::NoAnswer:
            load.failed.push_back(index);
            break;
    }
    ++load.counter;
}

// getDescrFid of entry `index` (position index + 1).
void getDescrFid(app::AppContext& ctx, const std::shared_ptr<MemberLoad>& load, std::size_t index) {
    const auto key = merchantKey(load->cards.entries[index].member);
    if (!key) {
        // An entry tied to no merchant: no lookup, no description.
        ++load->counter;
        return;
    }
    if (auto cached = fromCache(ctx, *key)) {
        finish(*load, index, *cached);
        return;
    }
    std::weak_ptr<MemberLoad> weak = load;
    // The merchant is the same whatever town is chosen by the time the answer comes: it is cached.
    app::lookupMerchant(ctx, *key, app::LookupStoring::UpsertFirst,
                        [&ctx, weak, index](const app::LookupResult& r) {
                            const Found found = fromAnswer(ctx, r);
                            if (auto live = weak.lock()) finish(*live, index, found);
                        });
}

}  // namespace

void startLookups(app::AppContext& ctx, const std::shared_ptr<MemberLoad>& load) {
    for (std::size_t i = 0; i < load->cards.entries.size(); ++i) getDescrFid(ctx, load, i);
}

void retryFailed(app::AppContext& ctx, const std::shared_ptr<MemberLoad>& load) {
    std::vector<std::size_t> again;
    again.swap(load->failed);
    load->counter -= std::min(load->counter - 1, again.size());
    for (std::size_t index : again) getDescrFid(ctx, load, index);
}

}  // namespace screens::loyalty
