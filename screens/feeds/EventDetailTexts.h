#pragma once

// What the agenda's event detail writes, worked out from the record: the provider bar, the title
// tag, the dates-and-hours text and the place handed to the map.

#include <optional>
#include <string>
#include <vector>

#include "app/feeds/FeedStory.h"
#include "platform/scene/Scene.h"

namespace screens::feeds {

// "Données propulsées par " + the provider, in capitals; empty without a provider.
std::string eventProviderBar(const std::optional<std::string>& propulsor);

// The title in capitals, cut at 29 bytes with "...".
std::string titleTag(const app::FeedStory& story);

// The dates block shows only when the record has both its first and its last day.
bool hasDatesBlock(const app::FeedStory& story);

// For each opening period: a line of 30 hyphens; "LE <day> : " or "DU <first> AU <last> : " and an
// empty line; then for each time slot its time line ("à <start>" when the end is the same or
// missing, "de <start> à <end>", none without a start), its days ("lundi - " .. "samedi - ",
// "dimanche"), its comment after an empty line, and an empty line. Missing days of a period are
// empty texts.
std::string datesText(const std::optional<std::vector<app::OpeningPeriod>>& horaires);

// The time line of one slot, with its line break ("" without a start time).
std::string timeLine(const app::TimeSlot& slot);
// The days of one slot whose flag is "O", in week order.
std::string dayFlags(const app::TimeSlot& slot);

// The map overlay's place (`commerce`): the coordinates with their decimal commas turned into
// points, the title as its name, the address lines.
platform::Params mapPlace(const app::FeedStory& story);

}  // namespace screens::feeds
