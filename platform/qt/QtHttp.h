#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/net/Http.h"
#include "platform/net/PendingReplies.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

// The desktop transport: Qt Network. TLS is verified (SSL errors are never ignored), redirects
// are followed, and every request has a timeout (Qt's transfer timeout and the run loop's
// deadline, whichever comes first). Replies are handed to the run loop.
class QtHttp : public Http {
  public:
    QtHttp(RunLoop& loop, const Files* files);
    ~QtHttp() override;

    RequestId request(HttpRequest request, HttpCallback callback, Watch owner = {}) override;
    void cancel(RequestId id) override;
    // Requests sent and not yet answered (nor cancelled, nor timed out).
    std::size_t pending() const { return pending_.count(); }

  private:
    void finished(RequestId id, QNetworkReply* reply);
    void abort(RequestId id);

    std::unique_ptr<QNetworkAccessManager> manager_;
    PendingReplies pending_;
    std::map<RequestId, QNetworkReply*> replies_;
};

// For integration tests on the headless host with the real client: processes Qt's events and
// advances the run loop by the real time that passes, until `done` holds or `limitMs` of real
// time have gone by. Returns whether `done` held.
bool pumpUntil(RunLoop& loop, const std::function<bool()>& done, double limitMs = 10000);

}  // namespace platform
