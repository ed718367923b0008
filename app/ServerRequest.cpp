/*
 * Sends requests to the server and hands their outcome to the caller's function as a ServerReply.
 * A form request from post and an addressed one from send both go through dispatch, which
 * remembers the one pending request of each named channel; answer then judges what comes back. The
 * caller's function is not run when a newer request or a cancel has taken over the channel, or
 * when a reply tied to the chosen town arrives after that town changed.
 */
#include "app/ServerRequest.h"

#include "app/AppContext.h"
#include "app/Print.h"

namespace app {

std::vector<platform::FormField> ServerRequests::formOf(const ContentRequest& request) const {
    // The order is lead, cityCode, VERS, maVille, tail. City sends cityCode alone of the three
    // common fields, CityVersionTown all three, and any other value the first two.
    std::vector<platform::FormField> fields = request.lead;
    fields.push_back({"cityCode", ctx_.config.citycode});
    if (request.common != CommonFields::City) fields.push_back({"VERS", ctx_.config.verscode});
    if (request.common == CommonFields::CityVersionTown) fields.push_back({"maVille", ctx_.session.maville});
    fields.insert(fields.end(), request.tail.begin(), request.tail.end());
    return fields;
}

void ServerRequests::post(ContentRequest request, ServerReplyFn onReply) {
    platform::HttpRequest http;
    http.url = ctx_.config.RequestFolder() + request.script;
    http.method = "POST";
    http.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    http.body = platform::formBody(formOf(request));
    if (request.timeoutMs) http.timeoutMs = *request.timeoutMs;
    dispatch(std::move(http), request.script, request.town, request.channel, std::move(onReply));
}

void ServerRequests::send(AddressedRequest request, ServerReplyFn onReply) {
    platform::HttpRequest http;
    http.url = std::move(request.address);
    http.method = std::move(request.method);
    http.headers = std::move(request.headers);
    dispatch(std::move(http), request.name, request.town, request.channel, std::move(onReply));
}

// Erasing the entry also silences the request: a reply that still arrives finds no matching tag.
// Requests with an empty channel are not recorded, so they cannot be cancelled here.
void ServerRequests::cancel(const std::string& channel) {
    auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    ctx_.sys.http.cancel(it->second.id);
    channels_.erase(it);
}

void ServerRequests::dispatch(platform::HttpRequest http, std::string name, TownRule town,
                              const std::string& channel, ServerReplyFn onReply) {
    // A newer request on the channel: the older one's reply is dead.
    if (!channel.empty()) cancel(channel);
    // The callback needs a mark before the request's id exists. If tag 1 is replaced by tag 2 on a
    // channel, a late reply to 1 finds 2 in the entry and stops.
    const std::uint64_t tag = ++nextTag_;
    auto done = [this, tag, name = std::move(name), town, channel, chosen = ctx_.session.maville,
                 onReply = std::move(onReply)](const platform::HttpResponse& response) {
        if (!channel.empty()) {
            auto it = channels_.find(channel);
            if (it == channels_.end() || it->second.tag != tag) return;
            // Erased before answer runs, so that onReply can start a new request on the same
            // channel without cancelling a finished one or losing its own entry.
            channels_.erase(it);
        }
        answer(response, name, town, chosen, onReply);
    };
    const platform::RequestId id = ctx_.sys.http.request(std::move(http), std::move(done), life_.watch());
    if (!channel.empty()) channels_[channel] = Pending{tag, id};
}

void ServerRequests::answer(const platform::HttpResponse& response, const std::string& name, TownRule town,
                            const std::string& chosen, const ServerReplyFn& onReply) {
    // `chosen` is the town at sending time. A reply dropped here does not reach onReply, not even
    // as a failure.
    if (town == TownRule::ChosenTownOnly && ctx_.session.maville != chosen) {
        print(ctx_, name + ": a reply for " + chosen + ", no longer the chosen town, is dropped");
        return;
    }
    ServerReply reply;
    reply.status = response.status;
    // The body is filled only for a status from 200 to 299; a 404 gives the failure "status 404"
    // and leaves the body unset.
    if (response.isError) {
        reply.failure = "no answer (" + response.errorMessage + ")";
    } else if (response.status < 200 || response.status > 299) {
        reply.failure = "status " + std::to_string(response.status);
    } else {
        reply.body = response.response;
    }
    if (!reply) print(ctx_, name + ": request failed, " + reply.failure);
    if (onReply) onReply(reply);
}

}  // namespace app
