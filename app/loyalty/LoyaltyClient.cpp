/*
 * Sends the four loyalty requests and turns each reply into the typed result its caller waits for.
 * Each public function builds its address with LoyaltyRequest and hands it to post, which adds the
 * account header and reduces the HTTP outcome to a body or nullopt. The function's own lambda then
 * gives a body to its reader from LoyaltyAnswers, or makes a NetworkFailure out of nullopt. The
 * lambdas hold ctx by reference, so it must outlive the requests still out.
 */
#include "app/loyalty/LoyaltyClient.h"

#include <optional>

#include "app/Print.h"
#include "app/loyalty/LoyaltyRequest.h"
#include "platform/net/Http.h"

namespace app {

namespace {

// POSTs the empty body to `url` with the account's header; `onBody` gets the body of a 2xx answer,
// or nullopt when none came.
void post(AppContext& ctx, const char* operation, std::string url,
          std::function<void(const std::optional<std::string>&)> onBody, platform::Watch owner) {
    platform::HttpRequest request;
    request.url = std::move(url);
    request.method = "POST";
    request.headers = {{"Authorization", loyaltyAuthorization(ctx.config.loyalty)}};
    ctx.sys.http.request(
        std::move(request),
        [&ctx, operation, onBody = std::move(onBody)](const platform::HttpResponse& r) {
            // Only 200 to 299 pass: a 204 goes on to the reader even with an empty body, while a
            // 302 or a 404 ends as nullopt.
            if (r.isError || r.status < 200 || r.status > 299) {
                print(ctx, std::string("loyalty service: ") + operation + " failed (" +
                               (r.isError ? std::string("no answer") : "status " + std::to_string(r.status)) +
                               ")");
                // nullopt and an empty body stay apart: the first becomes a NetworkFailure without
                // a reader, the second is still judged by one.
                onBody(std::nullopt);
                return;
            }
            onBody(r.response);
        },
        std::move(owner));
}

// Logs an answer that came but could not be read.
template <typename Result>
Result reported(AppContext& ctx, const char* operation, Result result) {
    // post has already logged the failures it meets, so callers pass only results read from a
    // body, and a failure is logged once.
    if (std::holds_alternative<NetworkFailure>(result))
        print(ctx, std::string("loyalty service: ") + operation + " answered no XML");
    return result;
}

}  // namespace

void searchMember(AppContext& ctx, const std::string& email, const std::string& cardNumber,
                  std::function<void(SearchResult)> done, platform::Watch owner) {
    post(
        ctx, "searchMember", searchMemberUrl(ctx.config.loyalty, email, cardNumber),
        [done = std::move(done)](const std::optional<std::string>& body) {
            // An unreadable body reads as NotFound, so nothing is left here that reported could
            // tell apart and log.
            done(body ? readSearchAnswer(*body) : SearchResult::NetworkFailure);
        },
        std::move(owner));
}

void fetchIdAlpha(AppContext& ctx, const std::string& email, const std::string& cardNumber,
                  std::function<void(IdAlphaResult)> done, platform::Watch owner) {
    post(
        ctx, "fetchIdAlpha", fetchIdAlphaUrl(ctx.config.loyalty, email, cardNumber),
        [done = std::move(done)](const std::optional<std::string>& body) {
            // NoIdAlpha covers an unreadable body too, so NetworkFailure from this request means
            // that no 2xx answer came.
            done(body ? readIdAlphaAnswer(*body) : IdAlphaResult{NetworkFailure{}});
        },
        std::move(owner));
}

void fetchMemberCards(AppContext& ctx, const std::string& idAlpha,
                      std::function<void(MemberCardsResult)> done, platform::Watch owner) {
    post(
        ctx, "fetchMemberCards", fetchMemberCardsUrl(ctx.config.loyalty, idAlpha),
        [&ctx, done = std::move(done)](const std::optional<std::string>& body) {
            done(body ? reported(ctx, "fetchMemberCards", readMemberCardsAnswer(*body))
                      : MemberCardsResult{NetworkFailure{}});
        },
        std::move(owner));
}

void fetchMerchantBalance(AppContext& ctx, const std::string& idAlpha, const std::string& asnumber,
                          std::function<void(MerchantBalanceResult)> done, platform::Watch owner) {
    post(
        ctx, "fetchMerchantBalance", fetchMerchantBalanceUrl(ctx.config.loyalty, idAlpha, asnumber),
        [&ctx, done = std::move(done)](const std::optional<std::string>& body) {
            // A ServiceError or NoBalance is an answer that was read, so reported passes it on
            // without a log line.
            done(body ? reported(ctx, "fetchMerchantBalance", readBalanceAnswer(*body))
                      : MerchantBalanceResult{NetworkFailure{}});
        },
        std::move(owner));
}

}  // namespace app
