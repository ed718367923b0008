#pragma once

// How a side-menu row looks: the palette colour of its square, and the pictogram drawn on it.

#include <string>

#include "app/ContentSlots.h"
#include "app/EditionConfig.h"
#include "app/scene/ScreenTable.h"
#include "platform/files/Files.h"

namespace shell {

struct MenuRowStyle {
    std::string colorKey;  // palette name of the row's square and badge
    platform::Dir pictoDir = platform::Dir::Resource;
    std::string pictoFile;  // relative to pictoDir; "" when there is none
    double pictoSize = 50;  // 50 fills the square; slot and link pictograms are 40
};

// The section colour and pictogram of the screen table's row of the entry's `pageAdress`, with the
// entry's own `colorbtn` and `pictobtn` over them, then the slot and link pictograms over those: a
// news entry of an extra slot shows that slot's pictogram from "imgs_actu" + n in the temporary
// directory, a deal entry of an extra slot the one from "imgs_bp" + n, a link entry its `picto` (the
// file name the options step stored) from "imgs_link" + its id.
MenuRowStyle menuRowStyle(const app::ScreenTable& screens, const app::EditionConfig& config,
                          const app::ContentSlots& slots, const app::MenuEntry& entry);

// Whether the entry's row carries an unread badge, and of which kind.
bool isNewsEntry(const app::MenuEntry& entry);
bool isDealEntry(const app::MenuEntry& entry);

}  // namespace shell
