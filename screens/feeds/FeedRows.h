#pragma once

// What a row of a feed list shows and what a tap on it does, worked out from the record alone; the
// list screen draws the texts and carries the tap out.

#include <optional>
#include <string>
#include <vector>

#include "app/EditionRecords.h"
#include "app/feeds/FeedStory.h"
#include "platform/scene/Scene.h"
#include "screens/feeds/FeedListLook.h"

namespace screens::feeds {

// The title in capitals, cut at 50 bytes with "..." ("-" without a title).
std::string rowTitle(const app::FeedStory& story);
// The agenda's date line: "Le " + the first day when the last is the same, else "Du " + first +
// " au " + last; a missing day counts as an empty text.
std::string dateLine(const app::FeedStory& story);

// The texts under the title, in order: the date and the town (agenda; the town line stands at a
// fixed height); the cast and the description (cinema); the date line, the company and the
// description (shows). A missing town, cast, date line or company is an empty line.
std::vector<std::string> rowLines(FeedKind kind, const app::FeedStory& story);

// The small bar's text: at creation, or with the provider the feed names (in capitals).
std::string smallBarText(FeedKind kind, const std::optional<std::string>& propulsor);

// What a tap on a record row opens.
struct RowTap {
    enum class Open {
        Nothing,     // a heading, or a web-page mode without a web address
        WebOverlay,  // PAGE_ExternWebsite on the record's page, over the list
        Detail,      // the options' `displayMode` scene with the options and the record
    };
    Open open = Open::Nothing;
    std::string scene;
    platform::Params params = platform::Params::object();
};

// In the web-page mode the page is the record's `link`, or a show's `lien`, when it is a web
// address.
RowTap planRowTap(const app::FeedOptions& options, const app::FeedItem& item);

}  // namespace screens::feeds
