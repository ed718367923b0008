#pragma once

// The empty state of a list: the list gives way to a light grey page (0.98) with the bag picture
// ("graphicsCommon/bag.png", 150 by 150) centred 50 points above the screen's middle and a centred
// text (system font 12, grey 0.2, the content's width) 50 points below it. In a multi-town edition
// the text asks the user to come back or change town, and right under it a button "Changer de
// ville" (half the content wide, 30 high, corners of 3, white label of size 12, filled with the dark
// shade of the list's section colour, the plain shade while pressed) opens the city choice (fade,
// 0 ms) when released.

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "platform/display/DisplayObject.h"

namespace shell {

struct EmptyStateTexts {
    std::string multiTown;   // shown when the edition offers several towns
    std::string singleTown;  // otherwise
    // Whether a multi-town edition offers the "Changer de ville" button (the favourites do not: the
    // user's favourites are the same in every town).
    bool cityChoice = true;
    // The height the bag and the text stand about (the bag 50 above, the text 50 below); the
    // screen's middle when none (a list that keeps a row above the empty state moves them down).
    std::optional<double> middle = std::nullopt;
};

// The deal screens' texts (the town named is `maville`).
EmptyStateTexts dealEmptyTexts(const app::AppContext& ctx);

// Draws the empty state into `view` from `top` (the header's bottom) down; the group drawn, named
// "emptyState".
std::shared_ptr<platform::Group> showBagEmptyState(app::AppContext& ctx, platform::Group& view, double top,
                                                   const EmptyStateTexts& texts,
                                                   const std::string& colorName);

}  // namespace shell
