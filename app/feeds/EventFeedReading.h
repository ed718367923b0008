#pragma once

// The reading shared by the three event feed readers: the dialects differ in the record element,
// where the records container and the provider block stand among the root's children, the tag
// table of a record and whether category headers are inserted.

#include <optional>
#include <string>
#include <string_view>

#include "app/feeds/FeedStory.h"
#include "platform/files/Files.h"

namespace app::feeds {

enum class EventDialect {
    Agenda,  // EVENEMENT records in the root's second child, provider block third, headers
    Cinema,  // FILM records in the root's first child, provider block second, no headers
    Shows,   // EVENEMENT records in the root's second child, provider block third, headers
};

// The FeedResult of a feed's bytes; nothing when they are not a well-formed XML document (then
// `error`, when given, tells why). A root without the records container gives an empty list.
std::optional<FeedResult> readEventFeed(std::string_view xml, EventDialect dialect,
                                        std::string* error = nullptr);

// The same from a file; nothing when it cannot be read.
std::optional<FeedResult> readEventFeedFile(const platform::Files& files, std::string_view fileName,
                                            platform::Dir dir, EventDialect dialect,
                                            std::string* error = nullptr);

// The file's bytes; nothing (and the reason in `error`) when it cannot be read.
std::optional<std::string> readFeedFile(const platform::Files& files, std::string_view fileName,
                                        platform::Dir dir, std::string* error);

}  // namespace app::feeds
