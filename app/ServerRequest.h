#pragma once

// The one path of the app's requests to its content server. It builds the form (the script's own
// fields around the common `cityCode`, `VERS` and `maVille`, every value percent-encoded as a form
// value), sends it, checks the status and hands the caller a typed outcome: the body of an answer
// with a success status, or the reason there is none, which it logs. It drops, without calling the
// caller:
// - a reply for a town no longer chosen (TownRule::ChosenTownOnly): it belongs to an earlier pick,
//   and must neither replace the new town's content nor raise the flags the town change waits for;
// - a reply superseded on its channel: a caller names the request's channel, and a newer request on
//   the same channel cancels the older one, whose reply never comes; `cancel` ends the one pending.
//
// A screen's request is one statement:
//
//     ctx.requests.post({.script = "json_multiV.php", .lead = {{"IDcat", cat}}, .channel = "merchants"},
//                       [&ctx, watch](const app::ServerReply& reply) { ... });

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Life.h"
#include "platform/data/Encoding.h"
#include "platform/net/Http.h"

namespace app {

struct AppContext;

// What a request gave.
struct ServerReply {
    std::optional<std::string> body;  // the body of an answer with a 2xx status
    int status = 0;                   // the HTTP status; 0 when no answer came
    std::string failure;              // without a body, why: "no answer (timeout)", "status 500"
    explicit operator bool() const { return body.has_value(); }
};
using ServerReplyFn = std::function<void(const ServerReply& reply)>;

// Which replies still count once they come.
enum class TownRule {
    ChosenTownOnly,  // only while the town chosen when the request left (`maville`) is still chosen
    AnyTown,         // whatever town is chosen by then (the options, a pushed item, the account)
};

// The common fields of a content request, in this order, between the script's own fields.
enum class CommonFields {
    CityVersionTown,  // cityCode, VERS, maVille
    CityVersion,      // cityCode, VERS
    City,             // cityCode alone (the town's photo list)
};

struct ContentRequest {
    std::string script;                     // the script, under the request folder
    std::vector<platform::FormField> lead;  // the script's fields before the common ones
    CommonFields common = CommonFields::CityVersionTown;
    std::vector<platform::FormField> tail;  // its fields after them
    TownRule town = TownRule::ChosenTownOnly;
    std::string channel;  // none when empty
    // How long the request waits for its answer; the transport's usual time-out when none.
    std::optional<double> timeoutMs = std::nullopt;
};

// A request to another address of the servers (the push folder), sent as it is.
struct AddressedRequest {
    std::string name;     // how the log names it (never the address: it may carry a token)
    std::string address;  // the whole address
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    TownRule town = TownRule::AnyTown;
    std::string channel;
};

class ServerRequests {
  public:
    explicit ServerRequests(AppContext& ctx) : ctx_(ctx) {}
    ServerRequests(const ServerRequests&) = delete;
    ServerRequests& operator=(const ServerRequests&) = delete;

    // POSTs the form to the request folder's script.
    void post(ContentRequest request, ServerReplyFn onReply);
    void send(AddressedRequest request, ServerReplyFn onReply);

    // Ends the request pending on the channel, if any: its reply never comes.
    void cancel(const std::string& channel);
    bool pending(const std::string& channel) const { return channels_.count(channel) > 0; }

    // The form body fields of a content request, in the order they are sent.
    std::vector<platform::FormField> formOf(const ContentRequest& request) const;

  private:
    struct Pending {
        std::uint64_t tag = 0;
        platform::RequestId id = 0;
    };
    void dispatch(platform::HttpRequest http, std::string name, TownRule town, const std::string& channel,
                  ServerReplyFn onReply);
    void answer(const platform::HttpResponse& response, const std::string& name, TownRule town,
                const std::string& chosen, const ServerReplyFn& onReply);

    AppContext& ctx_;
    std::map<std::string, Pending> channels_;
    std::uint64_t nextTag_ = 0;
    platform::LifeToken life_;
};

}  // namespace app
