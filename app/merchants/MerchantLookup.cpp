/*
 * Asks the server for merchants, stores the answer in the merchant cache and hands the outcome to
 * the caller. Each lookup pairs a request builder with a storing mode and passes both to one
 * shared routine. That routine stores first, then reads back where the lookup wants it, then calls
 * `done`, on failure as well as success. Refill modes replace the cached merchants, upsert modes
 * add to them.
 */
#include "app/merchants/MerchantLookup.h"

#include <utility>

#include "app/AppContext.h"
#include "app/Print.h"

namespace app {

namespace {

// The list of "comm1" alone: a one-merchant answer is read there only.
CommList firstOnly(const CommList& list) {
    // Cutting the list before storing matters when the first item is no merchant: given a heading
    // and then a merchant, refillOneCommerce would store the second item of the full list, but
    // stores none from this one. An empty list becomes an object without items.
    platform::Json only = platform::Json::object();
    if (!list.empty()) only[CommList::key(1)] = list[0];
    return *CommList::fromJson(only);
}

// Only the two modes that store every item pass `openStates` on; after the other two the map stays
// as it was.
MerchantStoreResult store(const platform::Files& files, const CommList& list, LookupStoring storing,
                          OpenStateMap* openStates) {
    switch (storing) {
        case LookupStoring::RefillWithFirst:
            return refillOneCommerce(files, firstOnly(list));
        case LookupStoring::UpsertFirst:
            return upsertCommerces(files, firstOnly(list));
        case LookupStoring::UpsertEvery:
            return upsertCommerces(files, list, {.openStates = openStates});
        case LookupStoring::RefillWithEvery:
            return refillCommerces(files, list, openStates);
    }
    return {};
}

void run(AppContext& ctx, ContentRequest request, LookupStoring storing, const LookupOptions& options,
         std::function<void(LookupResult&)> readBack, LookupFn done) {
    request.channel = options.channel;
    request.town = options.town;
    // Copied because the request is moved away in the same call that builds the callback, which
    // needs the name for its log line.
    std::string script = request.script;
    ctx.requests.post(std::move(request),
                      [&ctx, storing, script = std::move(script), readBack = std::move(readBack),
                       done = std::move(done)](const ServerReply& reply) {
                          LookupResult result = storeLookupAnswer(ctx.sys.files, reply, storing);
                          // A failed request is logged by the request path; an answer that could not be
                          // stored here.
                          if (reply && !result.ok()) print(ctx, script + ": " + result.failure);
                          // Runs after a failed request too, so a merchant cached earlier can
                          // still be handed over beside the failure.
                          if (readBack) readBack(result);
                          if (done) done(result);
                      });
}

}  // namespace

ContentRequest oneMerchantRequest(const std::string& asnumber) {
    return {.script = kLookupScript,
            .lead = {{"whereFrom", "comm"}, {"as", asnumber}},
            .common = CommonFields::CityVersion};
}

// Numbers the keys from 1 and ends with their count: "12" and "40" give AS1=12, AS2=40, nb=2. A
// number listed twice is sent and counted twice.
ContentRequest favouritesRequest(const std::vector<std::string>& asnumbers) {
    ContentRequest request{.script = kLookupScript, .common = CommonFields::CityVersion};
    request.tail.push_back({"whereFrom", "fav"});
    for (std::size_t i = 0; i < asnumbers.size(); ++i)
        request.tail.push_back({"AS" + std::to_string(i + 1), asnumbers[i]});
    request.tail.push_back({"nb", std::to_string(asnumbers.size())});
    return request;
}

ContentRequest categoryRequest(const std::string& cat, const std::string& sscat) {
    return {.script = kLookupScript,
            .lead = {{"IDcat", cat}, {"IDsscat", sscat}},
            .common = CommonFields::CityVersion};
}

ContentRequest merchantListRequest(const std::string& cat, const std::string& sscat, bool openNow) {
    return {.script = kMerchantListScript,
            .lead = {{"IDcat", cat}, {"IDsscat", sscat}},
            .tail = {{"ouvert", openNow ? "1" : "0"}}};
}

// Has the same leading fields as oneMerchantRequest, but goes to the list script and adds `SYST`
// at the end.
ContentRequest merchantDetailRequest(const std::string& asnumber, const std::string& syst) {
    return {.script = kMerchantListScript,
            .lead = {{"whereFrom", "comm"}, {"as", asnumber}},
            .common = CommonFields::CityVersion,
            .tail = {{"SYST", syst}}};
}

std::optional<MerchantDetailFields> detailFieldsOf(const CommList& list, const std::string& asnumber,
                                                   bool catalogueOn) {
    std::optional<MerchantDetailFields> found;
    for (const platform::Json& item : merchantItems(list).items) {
        const auto values = merchantValues(item);
        // No stop at the first match: when two items carry the number, the later one wins, as it
        // does in the stored row, so the detail and the row agree.
        if (values && (*values)[kValueOfAsnumber] == asnumber) found = readDetailFields(item, catalogueOn);
    }
    return found;
}

LookupResult storeLookupAnswer(const platform::Files& files, const ServerReply& reply,
                               LookupStoring storing) {
    LookupResult result;
    result.reply = reply;
    if (!reply) {
        // The fallback text keeps `failure` from being empty after a failed request.
        result.failure = reply.failure.empty() ? "no answer" : reply.failure;
        return result;
    }
    result.list = CommList::parse(*reply.body);
    if (!result.list) {
        result.failure = "the answer is not a merchant list";
        return result;
    }
    // The list stays in the result even when storing fails, so having a list does not prove that
    // the cache holds it.
    result.stored = store(files, *result.list, storing, &result.openStates);
    if (!result.stored) result.failure = "the answer could not be stored (" + result.stored.error + ")";
    return result;
}

void lookupMerchant(AppContext& ctx, const std::string& asnumber, LookupStoring storing, LookupFn done,
                    LookupOptions options) {
    // A mode that stores every item is replaced by RefillWithFirst, so passing UpsertEvery here
    // empties the cache down to this merchant instead of adding to it.
    if (storing != LookupStoring::RefillWithFirst && storing != LookupStoring::UpsertFirst)
        storing = LookupStoring::RefillWithFirst;
    run(
        ctx, oneMerchantRequest(asnumber), storing, options,
        [&ctx, asnumber](LookupResult& result) { result.merchant = readCommerce(ctx.sys.files, asnumber); },
        std::move(done));
}

void lookupMerchantDetail(AppContext& ctx, const std::string& asnumber, bool catalogueOn, LookupFn done,
                          LookupOptions options) {
    // Upserting leaves the other cached merchants in place while the detail is fetched.
    run(
        ctx, merchantDetailRequest(asnumber, ctx.session.systInfo), LookupStoring::UpsertEvery, options,
        [&ctx, asnumber, catalogueOn](LookupResult& result) {
            result.merchant = readCommerce(ctx.sys.files, asnumber);
            // The detail comes only from an answer that was stored, whereas `merchant` above may
            // be an older cached row. A caller can therefore get a merchant without detail.
            if (result.ok() && result.list)
                result.detail = detailFieldsOf(*result.list, asnumber, catalogueOn);
        },
        std::move(done));
}

bool lookupFavourites(AppContext& ctx, const std::vector<std::string>& asnumbers, LookupFn done,
                      LookupOptions options) {
    // With no numbers nothing is sent and `done` is never called; false is the caller's only sign.
    if (asnumbers.empty()) return false;
    run(ctx, favouritesRequest(asnumbers), LookupStoring::UpsertEvery, options, nullptr, std::move(done));
    return true;
}

void lookupCategory(AppContext& ctx, const std::string& cat, const std::string& sscat, LookupFn done,
                    LookupOptions options) {
    // After a stored answer the cache holds this category in place of what was there; a failed
    // request leaves the earlier rows. With no read-back, `merchant` stays unset and callers read
    // the rows themselves.
    run(ctx, categoryRequest(cat, sscat), LookupStoring::RefillWithEvery, options, nullptr, std::move(done));
}

void lookupMerchantList(AppContext& ctx, const std::string& cat, const std::string& sscat, bool openNow,
                        LookupFn done, LookupOptions options) {
    // Replaces the cache in the same way, so a list asked with `openNow` leaves only the merchants
    // of that answer for later reads, besides rows kept for unreadable items.
    run(ctx, merchantListRequest(cat, sscat, openNow), LookupStoring::RefillWithEvery, options, nullptr,
        std::move(done));
}

}  // namespace app
