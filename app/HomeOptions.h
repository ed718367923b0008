#pragma once

// Home tiles that the content server defines (the `accueilOptions` of the app options): each used
// item becomes a tile opening a web page, another app or a merchant category, and a web-page item
// also a side-menu entry, once the item's six images are in its folder "imgs_link" + its number.

#include "app/AppContext.h"
#include "platform/data/Json.h"

namespace app {

// Takes the items in order; an item's link number is its position from 0, also for the items
// that are not used. Null or a non-list adds nothing.
void addHomeOptions(AppContext& ctx, const platform::Json* accueilOptions);

// The poll of a category item: every 200 ms, at most 50 times, until the categories are in; then
// the category tile goes just after the last merchants tile.
void waitForCat(AppContext& ctx, int link, const SlotInfo& info, const std::string& cat1,
                const std::string& catNom);

}  // namespace app
