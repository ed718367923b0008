/*
 * Reads the tourist office's agenda, from a file or from bytes in memory, by calling the shared
 * event reader with the Agenda dialect and returning its result unchanged.
 */
#include "app/feeds/RSS_OfficeTourismeOrvel.h"

#include "app/feeds/EventFeedReading.h"

namespace app::RSS_OfficeTourismeOrvel {

std::optional<FeedResult> feed(const platform::Files& files, std::string_view fileName, platform::Dir dir,
                               std::string* error) {
    return feeds::readEventFeedFile(files, fileName, dir, feeds::EventDialect::Agenda, error);
}

std::optional<FeedResult> read(std::string_view xml, std::string* error) {
    return feeds::readEventFeed(xml, feeds::EventDialect::Agenda, error);
}

}  // namespace app::RSS_OfficeTourismeOrvel
