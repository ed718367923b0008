#pragma once

// The opening-state line of a merchant row: a glyph of the icon font and a text, both in one
// colour, from the merchant's opening state at the time of the reply.
//
//   glyph   EXCLAMATION_TRIANGLE for an exceptional opening of a merchant closed now, else CLOCK_O
//   text    "Ouvert" green, "Fermé" red, "" light grey (no hours known); then the first of:
//           - an exceptional opening (no closing in force) while open: " | " and its reason, green;
//           - an exceptional opening (no closing in force) while closed: " | " and its reason, grey;
//           - a closing in force: " | " and its reason, red.
//
// A merchant without a state (the request failed) has no line at all.

#include <optional>
#include <string>

#include "app/merchants/MerchantRecord.h"
#include "platform/display/Geometry.h"

namespace screens::merchants {

struct OpeningStateLine {
    std::string glyph;  // the icon's name
    std::string text;
    platform::Color color;
};

OpeningStateLine openingStateLine(const app::CommerceOpenState& state);
// The line of the merchant `comnum`, when the map holds its state.
std::optional<OpeningStateLine> openingStateLine(const app::OpenStateMap& states, const std::string& comnum);

}  // namespace screens::merchants
