/*
 * Stores HTTP replies as files, using whichever transport implements request(), and builds plain
 * form and GET requests. A download checks its target name, then joins the transfer already under
 * way for that path or starts one. finishDownload later takes the transfer out of the map, writes
 * the body of a 2xx answer and tells the waiting callers how it ended. The map is keyed by
 * absolute path, which keeps two transfers from writing one file at once.
 */
#include "platform/net/Http.h"

namespace platform {

Http::~Http() = default;

void Http::download(std::string url, Dir dir, std::string relativePath, DownloadCallback callback,
                    Watch owner) {
    const std::string path =
        (files_ && dir != Dir::Resource) ? files_->path(dir, relativePath) : std::string();
    // A non-empty path implies that files_ is set, so the second test may use it. That test
    // refuses a name that resolves to the directory itself.
    const bool named = !path.empty() && path != files_->path(dir, "");
    if (!named) {
        // A refused name (or no writable directory): the caller still sees both phases.
        DownloadEvent began{DownloadEvent::Phase::Began, false, 0, path, relativePath, url, ""};
        DownloadEvent ended = began;
        ended.phase = DownloadEvent::Phase::Ended;
        ended.isError = true;
        ended.errorMessage = "invalid file name";
        // One task delivers both phases, so Ended directly follows Began.
        loop_.post(
            [callback = std::move(callback), began, ended] {
                if (!callback) return;
                callback(began);
                callback(ended);
            },
            0, owner);
        return;
    }

    DownloadEvent began{DownloadEvent::Phase::Began, false, 0, path, relativePath, url, ""};
    loop_.post(
        [callback, began] {
            if (callback) callback(began);
        },
        0, owner);

    // Only the target path decides whether to join. A later caller's url is not fetched, and its
    // Ended event carries the url of the transfer it joined.
    auto it = downloads_.find(path);
    if (it != downloads_.end()) {
        it->second->waiters.push_back({std::move(callback), std::move(owner)});
        return;
    }
    auto transfer = std::make_shared<Transfer>();
    transfer->url = url;
    transfer->relativePath = relativePath;
    transfer->dir = dir;
    transfer->waiters.push_back({std::move(callback), std::move(owner)});
    downloads_[path] = transfer;
    HttpRequest get;
    get.url = std::move(url);
    get.method = "GET";
    // The request is tied to this object's life and not to the caller's, so the file is still
    // stored when the caller is gone.
    request(
        std::move(get), [this, path](const HttpResponse& reply) { finishDownload(path, reply); },
        life_.watch());
}

void Http::finishDownload(const std::string& path, const HttpResponse& reply) {
    auto it = downloads_.find(path);
    if (it == downloads_.end()) return;
    std::shared_ptr<Transfer> t = it->second;
    // Removed before the callbacks run, so a callback can start a fresh download to the same path;
    // t keeps the waiters alive meanwhile.
    downloads_.erase(it);

    // The event starts as an error and is cleared only after a successful write. A 404 is no error
    // in the reply, but here it ends as "HTTP status 404" with nothing written.
    DownloadEvent ended{DownloadEvent::Phase::Ended, true, reply.status, path, t->relativePath, t->url, ""};
    if (reply.isError) {
        ended.errorMessage = reply.errorMessage;
    } else if (reply.status < 200 || reply.status > 299) {
        ended.errorMessage = "HTTP status " + std::to_string(reply.status);
    } else if (!files_->write(t->dir, t->relativePath, reply.response)) {
        // Files::write goes through a temporary file beside the target and renames it.
        ended.errorMessage = "cannot write the file";
    } else {
        ended.isError = false;
    }
    for (auto& w : t->waiters) {
        // Each owner is checked just before its call, since an earlier callback may have ended a
        // later owner's life.
        if (w.callback && w.owner.alive()) w.callback(ended);
    }
}

RequestId postForm(Http& http, std::string url, const std::vector<FormField>& fields, HttpCallback callback,
                   Watch owner) {
    HttpRequest r;
    r.url = std::move(url);
    r.method = "POST";
    r.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    r.body = formBody(fields);
    return http.request(std::move(r), std::move(callback), std::move(owner));
}

RequestId httpGet(Http& http, std::string url, HttpCallback callback, Watch owner) {
    HttpRequest r;
    r.url = std::move(url);
    r.method = "GET";
    return http.request(std::move(r), std::move(callback), std::move(owner));
}

std::string scriptName(std::string_view url) {
    // The query is cut first so that its slashes do not count: "/a/get.php?u=/x/y" gives
    // "get.php".
    const std::size_t end = url.find_first_of("?#");
    std::string_view path = url.substr(0, end);
    const std::size_t scheme = path.find("://");
    if (scheme != std::string_view::npos) {
        path.remove_prefix(scheme + 3);
        const std::size_t slash = path.find('/');
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    }
    const std::size_t last = path.rfind('/');
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

}  // namespace platform
