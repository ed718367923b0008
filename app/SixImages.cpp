/*
 * Fills a folder of the temporary directory with six images and reports once when the set is
 * complete. Cached files and finished downloads go through the same counter, so the order in which
 * downloads end doesn't matter. The counter lives on the heap because downloads can end after the
 * loading function has returned.
 */
#include "app/SixImages.h"

#include <memory>

#include "app/Print.h"
#include "app/ServerRequest.h"
#include "app/kit/FileChecks.h"
#include "app/kit/ImageNames.h"
#include "platform/net/Http.h"

namespace app {

using platform::Dir;

SixUrls sixUrls(const SlotInfo& info) {
    return {info.urlaccueil1x, info.urlaccueil2x, info.urlaccueil4x,
            info.urlpicto1x,   info.urlpicto2x,   info.urlpicto4x};
}

void loadSixImages(AppContext& ctx, const std::string& folder, const SixUrls& urls,
                   std::function<void()> onComplete) {
    struct Progress {
        int count = 0;
        bool done = false;
        std::function<void()> onComplete;
    };
    auto progress = std::make_shared<Progress>();
    progress->onComplete = std::move(onComplete);
    // The sixth count fires the callback: with five files cached and one downloaded, the loop
    // counts to 5 and the download's end makes it 6. An empty `onComplete` is allowed.
    auto countOne = [progress] {
        if (progress->done || ++progress->count < 6) return;
        progress->done = true;
        if (progress->onComplete) progress->onComplete();
    };

    const platform::Files& files = ctx.sys.files;
    files.makeFolder(Dir::Temporary, folder);
    for (std::size_t i = 0; i < urls.size(); ++i) {
        const std::string file = folder + "/" + extractImageName(urls[i]);
        if (doesFileExist(ctx, file, Dir::Temporary)) {
            countOne();
            continue;
        }
        // This must stay limited to the first image: emptying the folder later would delete files
        // already counted.
        if (i == 0) files.removeFolderFiles(Dir::Temporary, folder);
        // The address is copied into the callback, since `urls` is only a reference; `ctx` must
        // outlive the download.
        ctx.sys.http.download(urls[i], Dir::Temporary, file,
                              [&ctx, countOne, url = urls[i]](const platform::DownloadEvent& e) {
                                  if (e.phase != platform::DownloadEvent::Phase::Ended) return;
                                  if (e.isError) {
                                      print(ctx, "image download failed: " + url);
                                      return;
                                  }
                                  countOne();
                              });
    }
}

}  // namespace app
