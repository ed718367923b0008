/*
 * Reads the tourism pass feed through the shared pass reader with kTourismFeed, whose switches are
 * all off: no item is dropped for its dates, and the thumbnail is the full image address.
 */
#include "app/feeds/RSS_Tourisme.h"

#include "app/feeds/PassFeedReading.h"

namespace app::RSS_Tourisme {

std::optional<PassFeedResult> feed(const platform::Files& files, const PassFeedDefaults& defaults,
                                   std::string_view fileName, platform::Dir dir, std::string* error) {
    return feeds::readPassFeedFile(files, fileName, dir, feeds::kTourismFeed, defaults, error);
}

std::optional<PassFeedResult> read(std::string_view xml, const PassFeedDefaults& defaults,
                                   std::string* error) {
    return feeds::readPassFeed(xml, feeds::kTourismFeed, defaults, error);
}

}  // namespace app::RSS_Tourisme
