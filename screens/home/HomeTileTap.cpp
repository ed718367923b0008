#include "screens/home/HomeTileTap.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "shell/overlays/WebAddress.h"

namespace screens::home {

namespace {

using platform::Params;

bool contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

// The screens built anew at every visit from a tile, so that they take this tap's parameters.
constexpr std::array<std::string_view, 14> kRebuilt = {
    "PAGE_Favoris",          "PAGE_Fidelite",
    "PAGE_Congres",          "PAGE_Tourisme",
    "PAGE_Adherent",         "PAGE_LaVille",
    "PAGE_JeuxConcours",     "PAGE_AgendaTouristiqueOrvel_Listing",
    "PAGE_FluxCine_Listing", "PAGE_FluxSpectacle_Listing",
    "PAGE_ExternWebsite",    "PAGE_Commerces",
    "PAGE_Commerces_List",   "PAGE_Commerces_SC"};

bool rebuiltAtEachVisit(std::string_view target) {
    return contains(target, "PAGE_BonsPlans") ||
           std::find(kRebuilt.begin(), kRebuilt.end(), target) != kRebuilt.end();
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The scheme of an address, lower-cased, when it has one ("https" of "HTTPS://x").
std::string schemeOf(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    for (char c : url.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    }
    return lower(url.substr(0, colon));
}

bool hasNoControl(std::string_view url) {
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Scene parameters as the tile holds them: a record, or none ("" in the settings).
Params optionsOf(const app::HomeTile& tile) {
    return tile.options.is_object() ? tile.options : Params::object();
}

}  // namespace

bool isWebAddress(std::string_view url) {
    return shell::webAddress(url).has_value();
}

bool isStoreAddress(std::string_view url) {
    if (isWebAddress(url)) return true;
    const std::string scheme = schemeOf(url);
    return (scheme == "market" || scheme == "itms-apps" || scheme == "itms-appss" || scheme == "itms") &&
           url.size() > scheme.size() + 1 && hasNoControl(url);
}

bool isDealTile(const app::HomeTile& tile) {
    return contains(tile.goto_, "PAGE_BonsPlans");
}
bool isNewsTile(const app::HomeTile& tile) {
    return tile.goto_ == "PAGE_Actualites";
}
std::string dealSlot(const app::HomeTile& tile) {
    return tile.bpnumber.value_or("");
}
std::string newsSlot(const app::HomeTile& tile) {
    return tile.actunumber.value_or("");
}

TileTap planTileTap(const app::ContentSlots& slots, const app::HomeTile& tile) {
    TileTap tap;
    tap.target = tile.goto_;
    if (tile.goto_.empty()) return tap;
    // The merchants directory is built afresh from any tile.
    tap.removes = {"PAGE_Commerces", "PAGE_Commerces_SC"};
    if (tile.goto_ == "menu") {
        tap.open = TileTap::Open::Menu;
        return tap;
    }
    if (rebuiltAtEachVisit(tile.goto_) &&
        std::find(tap.removes.begin(), tap.removes.end(), tile.goto_) == tap.removes.end())
        tap.removes.push_back(tile.goto_);

    tap.open = TileTap::Open::Scene;
    if (tile.goto_ == "PAGE_ExternWebsite") {
        tap.open = TileTap::Open::WebOverlay;
        tap.params = {{"theURL", tile.lien.value_or("")}, {"theTitle", tile.text}, {"theIcon", ""}};
    } else if (tile.goto_ == "PAGE_LinkApp") {
        tap.open = TileTap::Open::LinkApp;
    } else if (tile.goto_ == "PAGE_Commerces") {
        tap.params = optionsOf(tile);
        tap.onlyOpenComm = tile.ouvert ? 1 : 0;
    } else if (tile.goto_ == "PAGE_Commerces_List" || tile.goto_ == "PAGE_Commerces_SC") {
        tap.params = {{"catnumber", tile.catnumber.value_or("")},
                      {"catname", tile.catname.value_or("")},
                      {"sscatnumber", tile.sscatnumber.value_or("")},
                      {"sscatnom", tile.sscatnom.value_or("")}};
        if (tile.goto_ == "PAGE_Commerces_SC") tap.params["catrowid"] = tile.catrowid.value_or(0);
    } else if (isNewsTile(tile)) {
        tap.params = {{"actutype", slots.active(app::SlotKind::News, "2") ? 2 : 1},
                      {"actunumber", newsSlot(tile)}};
    } else if (isDealTile(tile)) {
        tap.params = {{"bptype", slots.active(app::SlotKind::Deal, "2") ? 2 : 1},
                      {"bpnumber", dealSlot(tile)}};
    } else {
        tap.params = optionsOf(tile);
    }
    return tap;
}

}  // namespace screens::home
