#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Life.h"
#include "platform/core/RunLoop.h"
#include "platform/data/Encoding.h"
#include "platform/files/Files.h"

namespace platform {

using RequestId = uint64_t;  // 0 is no request

struct HttpRequest {
    std::string url;
    std::string method = "POST";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutMs = 30000;  // every request has one; a reply later than this is the error "timeout"
};

// isError is set only when no HTTP answer came (refused, unreachable, TLS failure, timeout,
// cancelled by the transport); an answer with any status, 404 or 500 included, is not an error.
struct HttpResponse {
    bool isError = false;
    int status = 0;            // the HTTP status; 0 without an answer
    std::string response;      // the body (bytes)
    std::string errorMessage;  // why there was no answer: "timeout", the transport's text
    std::string url;           // the address asked for
};

using HttpCallback = std::function<void(const HttpResponse&)>;

struct DownloadEvent {
    enum class Phase { Began, Ended };
    Phase phase = Phase::Began;
    bool isError = false;  // Ended: no file was stored (no answer, a status other than 2xx, a write error)
    int status = 0;
    std::string path;          // the absolute path of the target file
    std::string relativePath;  // the target as the caller named it
    std::string url;
    std::string errorMessage;
};

using DownloadCallback = std::function<void(const DownloadEvent&)>;

// The HTTP client. Replies always arrive through RunLoop::post (never inside request()), in any
// order; a reply whose owner is dead by then is dropped. Transports (the Qt client, the scripted
// one of the headless host) implement request() and cancel(); downloads are shared logic on top.
class Http {
  public:
    Http(RunLoop& loop, const Files* files) : loop_(loop), files_(files) {}
    virtual ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    virtual RequestId request(HttpRequest request, HttpCallback callback, Watch owner = {}) = 0;
    // Drops a pending request: its callback never runs. Unknown or finished ids are ignored.
    virtual void cancel(RequestId id) = 0;

    // GETs `url` into the file `relativePath` of `dir` (not Resource): the body is written under a
    // temporary name beside the target and renamed over it only on a 2xx answer, so a failed
    // download leaves no file (and an earlier file of that name as it was). Two downloads to the same
    // file while the first is under way share one transfer; each caller gets Began and then Ended.
    // A dead owner only silences that caller: the transfer goes on and its file is still stored.
    void download(std::string url, Dir dir, std::string relativePath, DownloadCallback callback,
                  Watch owner = {});
    // Transfers under way (one per target file).
    std::size_t downloadsInFlight() const { return downloads_.size(); }

    RunLoop& loop() const { return loop_; }
    const Files* files() const { return files_; }

  private:
    struct Waiter {
        DownloadCallback callback;
        Watch owner;
    };
    struct Transfer {
        std::string url;
        std::string relativePath;
        Dir dir = Dir::Temporary;
        std::vector<Waiter> waiters;
    };
    void finishDownload(const std::string& path, const HttpResponse& reply);

    RunLoop& loop_;
    const Files* files_;
    std::map<std::string, std::shared_ptr<Transfer>> downloads_;  // by absolute target path
    LifeToken life_;
};

// A POST of a form body: each value (and key) percent-encoded as a form value, pairs in the given
// order, with the header Content-Type application/x-www-form-urlencoded.
RequestId postForm(Http& http, std::string url, const std::vector<FormField>& fields, HttpCallback callback,
                   Watch owner = {});
// A GET without body.
RequestId httpGet(Http& http, std::string url, HttpCallback callback, Watch owner = {});

// The script name of an address: its last path segment without query or fragment
// ("https://h/app/json_bp.php?x=1" -> "json_bp.php").
std::string scriptName(std::string_view url);

}  // namespace platform
