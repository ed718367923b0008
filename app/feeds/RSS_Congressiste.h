#pragma once

// The reader of the congress pass feed (see CongressEvent.h for what it yields and its rules).

#include <optional>
#include <string>
#include <string_view>

#include "app/feeds/CongressEvent.h"
#include "platform/files/Files.h"

namespace app::RSS_Congressiste {

// Reads the feed file `fileName` of `dir` (by default "index.rss" in the caches directory); nothing
// when it cannot be opened or is not a well-formed XML document (`error`, when given, tells why).
std::optional<PassFeedResult> feed(const platform::Files& files, const PassFeedDefaults& defaults,
                                   std::string_view fileName = kDefaultFeedFile,
                                   platform::Dir dir = platform::Dir::Caches, std::string* error = nullptr);
// The same from the file's bytes.
std::optional<PassFeedResult> read(std::string_view xml, const PassFeedDefaults& defaults,
                                   std::string* error = nullptr);

}  // namespace app::RSS_Congressiste
