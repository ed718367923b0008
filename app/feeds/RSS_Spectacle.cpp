/*
 * Reads the shows feed, from a file or from bytes in memory, by calling the shared event reader
 * with the Shows dialect and returning its result unchanged.
 */
#include "app/feeds/RSS_Spectacle.h"

#include "app/feeds/EventFeedReading.h"

namespace app::RSS_Spectacle {

std::optional<FeedResult> feed(const platform::Files& files, std::string_view fileName, platform::Dir dir,
                               std::string* error) {
    return feeds::readEventFeedFile(files, fileName, dir, feeds::EventDialect::Shows, error);
}

std::optional<FeedResult> read(std::string_view xml, std::string* error) {
    return feeds::readEventFeed(xml, feeds::EventDialect::Shows, error);
}

}  // namespace app::RSS_Spectacle
