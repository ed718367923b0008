#pragma once

// The three feed lists are one design: what differs between the agenda, the cinema programme and
// the show programme is this table, one look per list.

#include <optional>
#include <string>
#include <string_view>

#include "app/AppContext.h"
#include "app/feeds/FeedStory.h"
#include "shell/lists/RowThumbnail.h"

namespace screens::feeds {

enum class FeedKind { Agenda, Cinema, Shows };

// A feed reader on the bytes of a feed file (RSS_OfficeTourismeOrvel::read, RSS_Cine::read,
// RSS_Spectacle::read).
using FeedReader = std::optional<app::FeedResult> (*)(std::string_view xml, std::string* error);

struct FeedListLook {
    FeedKind kind;
    FeedReader reader;
    // The header's palette key (the section's for the agenda, none: `maincolor`).
    bool sectionHeader;
    // The small bar: its text at creation and its palette (the section's, or none: `secondarycolor`),
    // and what stands before the provider's name once the feed names one.
    std::string_view barAtCreation;
    bool sectionBar;
    std::string_view barBeforeProvider;
    double rowHeight;
    shell::ThumbnailBox thumbnail;
    double titleWidth;
    bool sectionTitle;  // the title in the section's colour, else in `rowTitleFontColor`
    enum class Heading { DarkSection, MenuCategory, DarkMain } heading;
};

const FeedListLook& lookOf(FeedKind kind);

// The palette key of the feeds' section (`agendaculturelcolor`).
std::string sectionColor(const app::AppContext& ctx);

}  // namespace screens::feeds
