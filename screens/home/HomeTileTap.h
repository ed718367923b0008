#pragma once

// What a tap on a home tile does, worked out from the tile and the settings before anything moves:
// the scenes to rebuild, the parameters of the target and how it opens. PAGE_Accueil carries it
// out.

#include <string>
#include <string_view>
#include <vector>

#include "app/ContentSlots.h"
#include "app/EditionConfig.h"
#include "app/scene/ScreenTable.h"
#include "platform/scene/Scene.h"

namespace screens::home {

struct TileTap {
    enum class Open {
        Nothing,     // `goto` is "": only viacat and onlyOpenComm are reset
        Menu,        // the "Plus" tile toggles the side menu
        WebOverlay,  // PAGE_ExternWebsite as a modal overlay
        LinkApp,     // another app by its scheme, else its store address after a question
        Scene,       // the scene named by `goto`
    };
    Open open = Open::Nothing;
    std::string target;                // the scene name (`goto`)
    std::vector<std::string> removes;  // scenes removed (recycled) first, in this order
    platform::Params params = platform::Params::object();
    int onlyOpenComm = 0;
};

// The screens a tile rebuilds are those the screen table marks `rebuilt`.
TileTap planTileTap(const app::ScreenTable& screens, const app::ContentSlots& slots,
                    const app::HomeTile& tile);

// Whether an address may be opened as a web page (shell::webAddress).
bool isWebAddress(std::string_view url);
// Whether a store address of an app-link tile may be opened outside the app: a web address or a
// store's own link (market:, itms-apps:, itms-appss:, itms:).
bool isStoreAddress(std::string_view url);

// The slot suffix of a deal or news tile ("" for the first slot).
std::string dealSlot(const app::HomeTile& tile);
std::string newsSlot(const app::HomeTile& tile);
bool isDealTile(const app::HomeTile& tile);
bool isNewsTile(const app::HomeTile& tile);

}  // namespace screens::home
