#include "screens/home/HomeTileTap.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/scene/DealParams.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/NewsParams.h"
#include "app/scene/SceneNames.h"
#include "app/scene/WebPageParams.h"
#include "shell/overlays/WebAddress.h"

namespace screens::home {

namespace {

using platform::Params;
namespace scene = app::scene;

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
    return scene::isDealScreen(tile.goto_);
}
bool isNewsTile(const app::HomeTile& tile) {
    return tile.goto_ == scene::PAGE_Actualites;
}
std::string dealSlot(const app::HomeTile& tile) {
    return tile.bpnumber.value_or("");
}
std::string newsSlot(const app::HomeTile& tile) {
    return tile.actunumber.value_or("");
}

TileTap planTileTap(const app::ScreenTable& screens, const app::ContentSlots& slots,
                    const app::HomeTile& tile) {
    TileTap tap;
    tap.target = tile.goto_;
    if (tile.goto_.empty()) return tap;
    // The merchants directory is built afresh from any tile.
    tap.removes = {scene::PAGE_Commerces, scene::PAGE_Commerces_SC};
    if (tile.goto_ == scene::kMenuTile) {
        tap.open = TileTap::Open::Menu;
        return tap;
    }
    const app::ScreenRow* row = screens.find(tile.goto_);
    if (row && row->rebuilt &&
        std::find(tap.removes.begin(), tap.removes.end(), tile.goto_) == tap.removes.end())
        tap.removes.push_back(tile.goto_);

    tap.open = TileTap::Open::Scene;
    if (tile.goto_ == scene::PAGE_ExternWebsite) {
        tap.open = TileTap::Open::WebOverlay;
        tap.params = app::WebPageParams{tile.lien.value_or(""), tile.text, ""}.toParams();
    } else if (tile.goto_ == scene::PAGE_LinkApp) {
        tap.open = TileTap::Open::LinkApp;
    } else if (tile.goto_ == scene::PAGE_Commerces) {
        tap.params = optionsOf(tile);
        tap.onlyOpenComm = tile.ouvert ? 1 : 0;
    } else if (tile.goto_ == scene::PAGE_Commerces_List || tile.goto_ == scene::PAGE_Commerces_SC) {
        app::MerchantListParams p{tile.catnumber.value_or(""), tile.catname.value_or(""),
                                  tile.sscatnumber.value_or(""), tile.sscatnom.value_or(""), std::nullopt};
        if (tile.goto_ == scene::PAGE_Commerces_SC) p.catrowid = tile.catrowid.value_or(0);
        tap.params = p.toParams();
    } else if (isNewsTile(tile)) {
        tap.params =
            app::NewsListParams{newsSlot(tile), slots.active(app::SlotKind::News, "2") ? 2 : 1}.toParams();
    } else if (isDealTile(tile)) {
        tap.params =
            app::DealListParams{dealSlot(tile), slots.active(app::SlotKind::Deal, "2") ? 2 : 1}.toParams();
    } else {
        tap.params = optionsOf(tile);
    }
    return tap;
}

}  // namespace screens::home
