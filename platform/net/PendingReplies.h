#pragma once

#include <functional>
#include <map>

#include "platform/net/Http.h"

namespace platform {

// The bookkeeping every transport shares: request ids, the timeout of each request, cancellation,
// and handing each reply to the run loop for its owner. A transport opens an entry when it sends a
// request and finishes it when the answer (or its failure) comes; whatever comes first of finish,
// cancel and the timeout wins, and the others do nothing.
class PendingReplies {
  public:
    // Called when a request times out, so the transport can stop its transfer.
    using Abort = std::function<void(RequestId)>;

    explicit PendingReplies(RunLoop& loop) : loop_(loop) {}
    PendingReplies(const PendingReplies&) = delete;
    PendingReplies& operator=(const PendingReplies&) = delete;

    RequestId open(const HttpRequest& request, HttpCallback callback, Watch owner, Abort abort = {});
    // Posts the reply to the run loop; false when the id is no longer pending.
    bool finish(RequestId id, HttpResponse reply);
    // Forgets a pending request without a reply; false when it was not pending.
    bool cancel(RequestId id);
    bool isPending(RequestId id) const { return entries_.count(id) != 0; }
    std::size_t count() const { return entries_.size(); }

  private:
    struct Entry {
        HttpCallback callback;
        Watch owner;
        Abort abort;
        TimerHandle timer;
        std::string url;
    };

    RunLoop& loop_;
    std::map<RequestId, Entry> entries_;
    RequestId nextId_ = 1;
    LifeToken life_;
};

}  // namespace platform
