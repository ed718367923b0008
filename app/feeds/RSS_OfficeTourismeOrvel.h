#pragma once

// The reader of the agenda feed of the tourist office (see FeedStory.h for what it yields and its defaults).

#include <optional>
#include <string>
#include <string_view>

#include "app/feeds/FeedStory.h"
#include "platform/files/Files.h"

namespace app::RSS_OfficeTourismeOrvel {

// Reads the feed file `fileName` of `dir` (by default "index.rss" in the caches directory); nothing
// when it cannot be opened or is not a well-formed XML document (`error`, when given, tells why).
std::optional<FeedResult> feed(const platform::Files& files, std::string_view fileName = kDefaultFeedFile,
                               platform::Dir dir = platform::Dir::Caches, std::string* error = nullptr);
// The same from the file's bytes.
std::optional<FeedResult> read(std::string_view xml, std::string* error = nullptr);

}  // namespace app::RSS_OfficeTourismeOrvel
