#pragma once

// What the pass feed readers (RSS_Congressiste, RSS_Tourisme, RSS_Adherent) make of a pass feed, the
// lower-case `evenement` dialect shared by the congress, tourism and member passes: one CongressEvent
// per `evenement` child of the root, in feed order; other children are skipped.
//
// Inside an item, `title`, `lien`, `description`, `code`, `lieu` and `image` (and, in the congress
// feed, `dateDebut` and `dateFin`) are read in any order; when one occurs twice the later one counts,
// and an element without text (empty, self-closing or blanks only) counts as absent. Texts are the
// feed's own, untrimmed.
//
// The rules the pass screens rely on:
// - the code: an item without a `code` (or a blank one) carries the edition's default pass code;
//   codes are compared exactly, byte for byte and case-sensitively (firstWithCode, lastWithCode);
// - the picture: without `image`, `photo` and `thphoto` are the placeholder address; with one,
//   `photo` is the address and `thphoto` the list thumbnail: the address itself in the tourism feed,
//   its first four dot pieces in the congress and member feeds ("a.b.c.d.e" gives "a.b.c.d"; an
//   address of fewer than four pieces stays whole);
// - the congress dates: `dateDebut` and `dateFin` are read by character position, day 1-2, month
//   4-5, year 7-10, then hour 12-13, minute 15-16, second 18-19 (DD/MM/YYYY HH:MM:SS, any separators).
//   An item without two readable days is left out of the list (and so of the code check);
// - the end of a code: in the congress feed, every item of one code carries in `ostimedatefin` the
//   latest end of the items of that code, while `datefin` and `datefincondensed` keep its own end.
//
// `initorder` is the item's place in the result, from 1, so the list can always be put back in feed
// order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/feeds/FeedStory.h"

namespace app {

// The start and end of a congress item.
struct CongressDates {
    std::string datedebut, datefin;                    // the first 10 characters: DD/MM/YYYY
    std::string datedebutcondensed, datefincondensed;  // YYYYMMDDhhmmss, or YYYYMMDD without a time
    int64_t ostimedatedebut = 0;                       // 00:00:00 local time of the first day
    int64_t ostimedatefin = 0;  // 00:00:00 local time of the latest last day of the item's code
};

// One item of a pass feed.
struct CongressEvent {
    FeedText titre, url, descr, adrcomplete;  // `title`, `lien`, `description`, `lieu`
    std::string code;                         // `code`, or the default pass code
    std::string photo, thphoto;               // `image` and its thumbnail, or the placeholder
    int initorder = 0;                        // the place in the result, from 1
    std::optional<CongressDates> dates;       // congress feed only
};

// The value of a pass feed reader.
struct PassFeedResult {
    std::vector<CongressEvent> items;
};

// What a pass feed's items take when they lack a code or a picture: settings of the edition.
struct PassFeedDefaults {
    std::string defaultPassCode;
    std::string placeholderImage;  // `nophotoot`
};

// The first item in feed order whose code is exactly `code` (the item a typed code is judged by), or
// null.
const CongressEvent* firstWithCode(const std::vector<CongressEvent>& items, std::string_view code);
// The last such item (the one a stored pass's card shows), or null.
const CongressEvent* lastWithCode(const std::vector<CongressEvent>& items, std::string_view code);

}  // namespace app
