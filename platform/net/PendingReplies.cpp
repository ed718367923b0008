/*
 * Tracks requests in a map from id to entry. open() adds the entry and starts its timer; finish(),
 * cancel() and the timer look the id up and remove it, so whichever runs first leaves nothing for
 * the rest to find.
 */
#include "platform/net/PendingReplies.h"

#include <algorithm>

namespace platform {

RequestId PendingReplies::open(const HttpRequest& request, HttpCallback callback, Watch owner, Abort abort) {
    const RequestId id = nextId_++;
    Entry& e = entries_[id];
    e.callback = std::move(callback);
    e.owner = std::move(owner);
    e.abort = std::move(abort);
    e.url = request.url;
    const double timeout = request.timeoutMs > 0 ? request.timeoutMs : HttpRequest{}.timeoutMs;
    e.timer = loop_.after(
        timeout,
        [this, id] {
            auto it = entries_.find(id);
            if (it == entries_.end()) return;
            it->second.timer = {};
            // Copied out because finish() erases the entry. The abort runs last, so a transport
            // that calls finish() from it gets false instead of sending a second reply.
            Abort abort = it->second.abort;
            HttpResponse reply{true, 0, "", "timeout", it->second.url};
            finish(id, std::move(reply));
            if (abort) abort(id);
        },
        life_.watch());
    return id;
}

bool PendingReplies::finish(RequestId id, HttpResponse reply) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return false;
    Entry e = std::move(it->second);
    entries_.erase(it);
    // The timeout path clears this handle first, since its timer has already fired.
    if (e.timer.valid()) loop_.cancel(e.timer);
    if (reply.url.empty()) reply.url = e.url;
    if (!e.callback) return true;
    loop_.post([cb = std::move(e.callback), reply = std::move(reply)] { cb(reply); }, 0, e.owner);
    return true;
}

bool PendingReplies::cancel(RequestId id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return false;
    if (it->second.timer.valid()) loop_.cancel(it->second.timer);
    entries_.erase(it);
    return true;
}

}  // namespace platform
