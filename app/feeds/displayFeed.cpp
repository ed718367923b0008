/*
 * Brings a feed to a screen in asynchronous steps: indicator on, connection probe, then either a
 * download or the cached copy. Both branches run the screen's reader on the bytes before anything
 * is shown, since the ready step hands over what that reader kept. The context is captured by
 * reference throughout and must outlive the pending callbacks, while the screen is followed
 * through a Watch because it may close in between.
 */
#include "app/feeds/displayFeed.h"

#include <cstdint>

#include "app/Print.h"

namespace app {

namespace {

using platform::Dir;

void showFailureAlert(AppContext& ctx) {
    platform::NativeViews& native = ctx.sys.native;
    native.showAlert(kFeedAlertTitle, kFeedAlertMessage, {kFeedAlertButton},
                     [&native](const platform::AlertResult&) { native.setActivityIndicator(false); });
}

// The ready step on bytes already read: the indicator off, then the feed to the screen, or the
// failure alert when the bytes were no feed.
void finish(AppContext& ctx, bool isFeed, const std::function<void()>& ready) {
    ctx.sys.native.setActivityIndicator(false);
    if (isFeed)
        ready();
    else
        showFailureAlert(ctx);
}

// Does not ask whether the screen is alive: it runs straight from the probe's callback, which is
// tied to the screen as its owner.
void useCachedCopy(AppContext& ctx, const FeedSource& source, const FeedBytesReader& read,
                   const std::function<void()>& ready) {
    const std::optional<std::string> bytes = ctx.sys.files.read(Dir::Caches, source.fileName);
    if (!bytes) {
        print(ctx, "feed " + source.fileName + ": no connection and no cached copy");
        showFailureAlert(ctx);
        return;
    }
    std::string error;
    const bool isFeed = read(*bytes, error);
    if (!isFeed) print(ctx, "feed " + source.fileName + ": the cached copy is no feed: " + error);
    finish(ctx, isFeed, ready);
}

void download(AppContext& ctx, const FeedSource& source, FeedBytesReader read, std::function<void()> ready,
              platform::Watch screen) {
    // The download lands beside the cached copy's place, in the temporary directory, under a name of
    // its own: the cached copy is replaced only once the new bytes read as a feed.
    static uint64_t downloads = 0;
    // The counter keeps overlapping downloads of one file apart: "index.rss" lands as
    // "feeds/index.rss.1", then "feeds/index.rss.2".
    const std::string landing = "feeds/" + source.fileName + "." + std::to_string(++downloads);
    // The callback runs after this function has returned, so it holds its own source, landing
    // name, reader and ready step.
    ctx.sys.http.download(
        source.url, Dir::Temporary, landing,
        [&ctx, source, landing, read = std::move(read), ready = std::move(ready),
         screen](const platform::DownloadEvent& e) {
            if (e.phase != platform::DownloadEvent::Phase::Ended) return;
            if (e.isError) {
                print(ctx, "feed " + source.fileName + ": the download failed: " + e.errorMessage);
                if (screen.alive()) showFailureAlert(ctx);
                return;
            }
            platform::Files& files = ctx.sys.files;
            const std::optional<std::string> bytes = files.read(Dir::Temporary, landing);
            // The bytes are in memory by now, so the temporary file can go whatever the reader
            // makes of them.
            files.remove(Dir::Temporary, landing);
            // This text stands when there are no bytes, because the reader is then not called to
            // replace it.
            std::string error = "the downloaded file cannot be read";
            const bool isFeed = bytes && read(*bytes, error);
            // A failed write to the caches is just printed: isFeed stays true and the screen still
            // gets the feed.
            if (!isFeed)
                print(ctx, "feed " + source.fileName + ": the download is no feed: " + error);
            else if (!files.write(Dir::Caches, source.fileName, *bytes))
                print(ctx, "feed " + source.fileName + ": the download cannot be kept in the caches");
            // The screen is asked about last, so that the caches are updated even when it has
            // closed.
            if (screen.alive()) finish(ctx, isFeed, ready);
        });
}

}  // namespace

void testConnection(AppContext& ctx, std::function<void(bool reachable)> done, platform::Watch owner) {
    const ProbeTarget& target = ctx.config.feeds.probe;
    ctx.sys.reachability.probe(
        target.host, target.port, target.timeoutMs,
        [&ctx, done = std::move(done)](const platform::ProbeResult& r) {
            if (!r.reachable)
                print(ctx, "no connection to " + r.host + ":" + std::to_string(r.port) + ": " + r.error);
            // A failed probe is an ordinary answer: it is printed, and done still runs, with
            // false.
            done(r.reachable);
        },
        std::move(owner));
}

void displayFeed(AppContext& ctx, const FeedSource& source, FeedBytesReader read, std::function<void()> ready,
                 platform::Watch screen) {
    ctx.sys.native.setActivityIndicator(true);
    testConnection(
        ctx,
        [&ctx, source, read = std::move(read), ready = std::move(ready), screen](bool reachable) mutable {
            // The download outlives this callback and so takes over the reader and ready step,
            // which makes the callback good for one call; the cached copy is handled before
            // returning and can borrow them.
            if (reachable)
                download(ctx, source, std::move(read), std::move(ready), screen);
            else
                useCachedCopy(ctx, source, read, ready);
        },
        screen);
}

}  // namespace app
