/*
 * Reads the cinema feed, from a file or from bytes in memory, by calling the shared event reader
 * with the Cinema dialect and returning its result unchanged.
 */
#include "app/feeds/RSS_Cine.h"

#include "app/feeds/EventFeedReading.h"

namespace app::RSS_Cine {

std::optional<FeedResult> feed(const platform::Files& files, std::string_view fileName, platform::Dir dir,
                               std::string* error) {
    return feeds::readEventFeedFile(files, fileName, dir, feeds::EventDialect::Cinema, error);
}

std::optional<FeedResult> read(std::string_view xml, std::string* error) {
    return feeds::readEventFeed(xml, feeds::EventDialect::Cinema, error);
}

}  // namespace app::RSS_Cine
