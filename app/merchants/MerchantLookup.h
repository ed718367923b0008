#pragma once

// The merchant lookup script `json.php`: the one module through which the screens outside the
// merchant list ask the content server for merchants and store them in the merchant cache
// (`mycommerces`, app/merchants/MerchantCache.h). Each caller stores the answer here, then renders
// from the cache, never from the answer.
//
// The three forms, their fields in the order sent (values percent-encoded by the request path, so
// that an `asnumber` holding "&" or "+" reaches the server as it is); none carries `maVille`, the
// answers are not filtered by the chosen town:
//
//   one merchant  whereFrom "comm", as, cityCode, VERS
//   favourites    cityCode, VERS, whereFrom "fav", AS1 .. ASn (the keys in the order given), nb = n;
//                 sent only when there is at least one key
//   category      IDcat, IDsscat (0: the whole category), cityCode, VERS
//
// The answer is a CommList of MerchantArray items; what is stored, by caller:
//
//   caller                       form                   storing
//   deal detail, product detail  one merchant           refill with "comm1" alone (the cache then
//                                                       holds that one merchant)
//   loyalty card (member list)   one merchant           upsert of "comm1"
//   favourites                   favourites             upsert of every item
//   car parks                    category 915, 0        refill with every item
//   loyalty card merchants tab   category 998, 0        refill with every item
//
// The merchant list asks the list script `json_multiV.php` instead, through the same path and the
// same refill: IDcat, IDsscat, cityCode, VERS, maVille, ouvert (1 for the merchants open now, else
// 0). Its answer's items carry their opening state (positions 31 to 33), which the refill hands
// back in the result's open-state map, keyed by each merchant's number (`comnum`).
//
// The merchant page refreshes its merchant through the list script too: whereFrom "comm", as,
// cityCode, VERS, SYST (the device's system), no `maVille`. Its answer's items carry all 36
// positions: every item is upserted, its opening state goes into the result's map, and the detail
// fields (positions 34 to 36) of the last item of the merchant asked for into the result's `detail`
// (none when the answer does not hold that merchant: another merchant's action button is never
// shown on this one's page).
//
// A one-merchant answer is read at "comm1" only: a further item is ignored, and an item whose
// position 14 is not the `as` sent is stored all the same, but the read-back by the key asked finds
// nothing. A category answer naming one `asnumber` twice leaves one row with the later values.
//
// A failed request (no answer, a status other than 2xx) and an answer that is not a merchant list
// (not a JSON object, or the server's error object) store nothing: the cache keeps its rows and the
// caller shows its alert, then renders from the cache. An answer without items is a success: a
// refill leaves the table empty, an upsert stores nothing.
//
// An answer is stored even when the calling screen has gone meanwhile: the callback runs in any
// case, and a screen draws only while its view lives (a watch of the screen's life).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ServerRequest.h"
#include "app/merchants/MerchantCache.h"
#include "app/sync/CommList.h"
#include "platform/data/Json.h"
#include "platform/files/Files.h"
#include "platform/store/Database.h"

namespace app {

inline constexpr const char* kLookupScript = "json.php";
inline constexpr const char* kMerchantListScript = "json_multiV.php";

// The three forms, as requests of the one request path. The favourites form of no key is never
// sent (lookupFavourites sends nothing).
ContentRequest oneMerchantRequest(const std::string& asnumber);
ContentRequest favouritesRequest(const std::vector<std::string>& asnumbers);
ContentRequest categoryRequest(const std::string& cat, const std::string& sscat);
// The merchant list's request of the list script.
ContentRequest merchantListRequest(const std::string& cat, const std::string& sscat, bool openNow);
// The merchant page's request of the list script for one merchant; `syst` is the device's system.
ContentRequest merchantDetailRequest(const std::string& asnumber, const std::string& syst);

// How an answer is stored.
enum class LookupStoring {
    RefillWithFirst,  // the table emptied, then "comm1" alone
    UpsertFirst,      // "comm1" alone, by its `asnumber`; the other rows stay
    UpsertEvery,      // every item, by its `asnumber`; the other rows stay
    RefillWithEvery,  // the table emptied, then every item
};

// What a lookup gave.
struct LookupResult {
    ServerReply reply;             // what the request gave
    std::optional<CommList> list;  // the answer's items as they came, when it is a merchant list
    MerchantStoreResult stored;    // what storing it gave
    std::string failure;           // why nothing was stored; empty once the answer is stored
    // One-merchant form: the row of the key asked, read back from the cache once stored (also on a
    // failure: the cached row, when there is one).
    std::optional<platform::DbRow> merchant;
    // Refills and upserts of every item: the opening state of each merchant stored, by its `comnum`.
    OpenStateMap openStates;
    // The merchant page's refresh: the detail fields of the merchant asked for, when the answer
    // holds it.
    std::optional<MerchantDetailFields> detail;

    bool ok() const { return failure.empty(); }
    // The answer's "comm1", when it has one (the loyalty card reads two of its positions).
    const platform::Json* first() const { return list && !list->empty() ? &(*list)[0] : nullptr; }
};
using LookupFn = std::function<void(const LookupResult& result)>;

// Where a lookup runs: a channel (a newer request on it wins; none by default), and the town rule
// (the merchants are the same whatever town is chosen: any town by default).
struct LookupOptions {
    std::string channel;
    TownRule town = TownRule::AnyTown;
};

// One merchant, stored by refill (RefillWithFirst) or upsert (UpsertFirst) of "comm1".
void lookupMerchant(AppContext& ctx, const std::string& asnumber, LookupStoring storing, LookupFn done,
                    LookupOptions options = {});
// The favourites, upserted. False, and nothing sent, when there is no key.
bool lookupFavourites(AppContext& ctx, const std::vector<std::string>& asnumbers, LookupFn done,
                      LookupOptions options = {});
// Every merchant of a category, refilled.
void lookupCategory(AppContext& ctx, const std::string& cat, const std::string& sscat, LookupFn done,
                    LookupOptions options = {});

// The merchants of a category (or sub-category) as the merchant list asks for them, refilled, with
// their opening states in the result.
void lookupMerchantList(AppContext& ctx, const std::string& cat, const std::string& sscat, bool openNow,
                        LookupFn done, LookupOptions options = {});

// The merchant page's refresh of one merchant, every item upserted, with the opening states, the
// merchant's row read back and its detail fields (the catalogue terms only when `catalogueOn`).
void lookupMerchantDetail(AppContext& ctx, const std::string& asnumber, bool catalogueOn, LookupFn done,
                          LookupOptions options = {});
// The detail fields of the last item of `asnumber` in the list; none when it holds no such item.
std::optional<MerchantDetailFields> detailFieldsOf(const CommList& list, const std::string& asnumber,
                                                   bool catalogueOn);

// Stores what a request gave as `storing` says (the lookups above run it once the answer has come).
LookupResult storeLookupAnswer(const platform::Files& files, const ServerReply& reply, LookupStoring storing);

}  // namespace app
