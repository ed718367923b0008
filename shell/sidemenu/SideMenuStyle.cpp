#include "shell/sidemenu/SideMenuStyle.h"

#include <array>
#include <string_view>
#include <utility>

#include "app/kit/ImageNames.h"

namespace shell {

namespace {

constexpr const char* kAgenda = "PAGE_AgendaTouristiqueOrvel_Listing";

// The section of each scene the menu knows; the section names the colour and pictogram settings.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kSections{{
    {"PAGE_Accueil", "homepage"},
    {"PAGE_BonsPlans", "bonsplans"},
    {"PAGE_Actualites", "actualites"},
    {"PAGE_Commerces", "commerces"},
    {"PAGE_Favoris", "favoris"},
    {"PAGE_YAller", "yaller"},
    {"PAGE_RechercheAvancee", "rechercheavancee"},
    {"PAGE_LaVille", "laville"},
    {"PAGE_APIParking", "apiparking"},
    {"PAGE_AutresVilles", "autreville"},
    {"PAGE_FluxCine_Listing", "cinema"},
    {"PAGE_FluxSpectacle_Listing", "spectacle"},
    {kAgenda, "agendaculturel"},
    {"PAGE_Fidelite", "fidelite"},
    {"PAGE_Congres", "congres"},
    {"PAGE_Tourisme", "tourisme"},
    {"PAGE_Adherent", "adherent"},
    {"PAGE_Catalogue_C", "produits"},
    {"PAGE_Parking", "apiparking"},
    {"PAGE_JeuxConcours", "jeuxconcours"},
}};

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

// The menu pictogram of an extra slot, stored by the app options in the slot's image folder.
std::string slotPicto(const app::ContentSlots& slots, app::SlotKind kind, const std::string& suffix) {
    const app::ContentSlot* slot = slots.bySuffix(kind, suffix);
    if (!slot) return {};
    const std::string name = app::extractImageName(slot->infosbtn.urlpicto1x);
    return name.empty() ? std::string() : slot->imageFolder() + "/" + name;
}

}  // namespace

bool isNewsEntry(const app::MenuEntry& entry) {
    return entry.pageAdress && *entry.pageAdress == "PAGE_Actualites";
}

bool isDealEntry(const app::MenuEntry& entry) {
    return entry.pageAdress && contains(*entry.pageAdress, "PAGE_BonsPlans");
}

MenuRowStyle menuRowStyle(const app::EditionConfig& config, const app::ContentSlots& slots,
                          const app::MenuEntry& entry) {
    const std::string page = entry.pageAdress.value_or("");
    MenuRowStyle style;

    // The section's own colour and pictogram; entries the table does not know show the star.
    std::string_view word;
    for (const auto& [scene, section] : kSections)
        if (page == scene) word = section;
    if (page == "LOGIN_commercant") {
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
    style.pictoFile = (entry.pictobtn ? "graphics/" : "graphicsCommon/") + style.pictoFile;

    const std::string actu = entry.actunumber.value_or("");
    const std::string bp = entry.bpnumber.value_or("");
    if (page == "PAGE_Actualites" && !actu.empty()) {
        style.pictoDir = platform::Dir::Temporary;
        style.pictoFile = slotPicto(slots, app::SlotKind::News, actu);
        style.pictoSize = 40;
        style.colorKey = "actu" + actu + "color";
    } else if (contains(page, "PAGE_BonsPlans") && !bp.empty()) {
        style.pictoDir = platform::Dir::Temporary;
        style.pictoFile = slotPicto(slots, app::SlotKind::Deal, bp);
        style.pictoSize = 40;
        style.colorKey = "bp" + bp + "color";
    } else if (contains(page, "PAGE_ExternWebsite")) {
        style.pictoDir = platform::Dir::Temporary;
        const std::string name = app::extractImageName(entry.picto.value_or(""));
        const std::string id = entry.id ? std::to_string(*entry.id) : std::string();
        style.pictoFile = name.empty() ? std::string() : "imgs_link" + id + "/" + name;
        style.pictoSize = 40;
        style.colorKey = entry.colorbtn.value_or("");
    }
    return style;
}

}  // namespace shell
