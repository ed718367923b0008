#pragma once

// The feed fixtures of this folder, opened as the readers open a feed: through the platform's files,
// with the fixtures as the resource directory and a fresh caches directory.

#include <string>
#include <vector>

#include "app/feeds/CongressEvent.h"
#include "app/feeds/FeedStory.h"
#include "platform/files/Files.h"
#include "tests/unit/platform/TempFolder.h"

namespace feedfixtures {

inline const std::string kFolder = std::string(TAVELO_SOURCE_DIR) + "/tests/unit/app/feeds/fixtures";

struct FixtureFiles {
    TempFolder caches;
    platform::Files files{
        platform::Roots{kFolder, caches / "documents", caches / "tmp", caches.path().string()}};
};

// The items of a result as the list shows them: "[category]" for a header, the title for a record.
inline std::vector<std::string> rows(const app::FeedResult& r) {
    std::vector<std::string> out;
    for (const auto& item : r.items)
        out.push_back(item.iscategory ? "[" + item.categorytext + "]" : item.story.titre.value_or("-"));
    return out;
}

inline std::vector<std::string> titles(const app::PassFeedResult& r) {
    std::vector<std::string> out;
    for (const auto& e : r.items) out.push_back(e.titre.value_or("-"));
    return out;
}

}  // namespace feedfixtures
