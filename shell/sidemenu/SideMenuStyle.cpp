/*
 * Turns one menu entry into the palette name, directory, file and size its row is drawn with.
 * `menuRowStyle` works in layers: the section's look, then the entry's own colour and pictogram,
 * then the look of a news slot, a deal slot or an external link, with a later layer overwriting an
 * earlier one. The small lookups answer a missing section or slot with an empty string, so the
 * layering itself needs no null checks on them.
 */
#include "shell/sidemenu/SideMenuStyle.h"

#include <string_view>

#include "app/kit/ImageNames.h"
#include "app/scene/SceneNames.h"

namespace shell {

namespace {

std::string sectionColor(const app::EditionConfig& config, std::string_view word) {
    const auto* s = config.section(std::string(word));
    return s ? s->color : std::string();
}

std::string sectionPicto(const app::EditionConfig& config, std::string_view word) {
    const auto* s = config.section(std::string(word));
    return s ? s->picto : std::string();
}

bool contains(const std::string& text, std::string_view piece) {
    return text.find(piece) != std::string::npos;
}

namespace scene = app::scene;

// The menu pictogram of an extra slot, stored by the app options in the slot's image folder.
std::string slotPicto(const app::ContentSlots& slots, app::SlotKind kind, const std::string& suffix) {
    const app::ContentSlot* slot = slots.bySuffix(kind, suffix);
    if (!slot) return {};
    // The folder is joined only to a real name, so a slot without a picture yields "" and not a
    // bare folder path.
    const std::string name = app::extractImageName(slot->infosbtn.urlpicto1x);
    return name.empty() ? std::string() : slot->imageFolder() + "/" + name;
}

}  // namespace

bool isNewsEntry(const app::MenuEntry& entry) {
    return entry.pageAdress && *entry.pageAdress == scene::PAGE_Actualites;
}

bool isDealEntry(const app::MenuEntry& entry) {
    return entry.pageAdress && scene::isDealScreen(*entry.pageAdress);
}

MenuRowStyle menuRowStyle(const app::ScreenTable& screens, const app::EditionConfig& config,
                          const app::ContentSlots& slots, const app::MenuEntry& entry) {
    const std::string page = entry.pageAdress.value_or("");
    MenuRowStyle style;

    // The section of the screen's row, with its colour and pictogram; a screen without one shows
    // the star.
    const app::ScreenRow* row = screens.find(page);
    // A page the table does not know leaves `word` empty, and so gets the star just like a known
    // screen without a section.
    const std::string_view word = row ? row->section : std::string_view();
    if (page == scene::LOGIN_commercant) {
        style.colorKey = sectionColor(config, "autreville");
        style.pictoFile = "picto_login.png";
    } else if (word.empty()) {
        style.colorKey = sectionColor(config, "autreville");
        style.pictoFile = sectionPicto(config, "favoris");
    } else {
        style.colorKey = sectionColor(config, word);
        style.pictoFile = sectionPicto(config, word);
    }
    if (entry.colorbtn) style.colorKey = *entry.colorbtn;
    if (entry.pictobtn) style.pictoFile = *entry.pictobtn;
    // The directory depends on who supplied the name: a `pictobtn` of "a.png" gives
    // "graphics/a.png", while the login page without one gives "graphicsCommon/picto_login.png".
    style.pictoFile = (entry.pictobtn ? "graphics/" : "graphicsCommon/") + style.pictoFile;

    const std::string actu = entry.actunumber.value_or("");
    const std::string bp = entry.bpnumber.value_or("");
    // The page alone is not enough: without `actunumber` a news entry falls past this branch and
    // keeps its section look. With "2" the colour key becomes "actu2color", which replaces even
    // the entry's own `colorbtn`.
    if (isNewsEntry(entry) && !actu.empty()) {
        style.pictoDir = platform::Dir::Temporary;
        style.pictoFile = slotPicto(slots, app::SlotKind::News, actu);
        style.pictoSize = 40;
        style.colorKey = "actu" + actu + "color";
    } else if (isDealEntry(entry) && !bp.empty()) {
        style.pictoDir = platform::Dir::Temporary;
        style.pictoFile = slotPicto(slots, app::SlotKind::Deal, bp);
        style.pictoSize = 40;
        style.colorKey = "bp" + bp + "color";
    } else if (contains(page, scene::PAGE_ExternWebsite)) {
        style.pictoDir = platform::Dir::Temporary;
        // The options step stored the picture's file name, its cached name already.
        const std::string name = entry.picto.value_or("");
        const std::string id = entry.id ? std::to_string(*entry.id) : std::string();
        style.pictoFile = name.empty() ? std::string() : "imgs_link" + id + "/" + name;
        style.pictoSize = 40;
        // The section colour chosen earlier is dropped here: a link row has its own `colorbtn` or
        // an empty key.
        style.colorKey = entry.colorbtn.value_or("");
    }
    return style;
}

}  // namespace shell
