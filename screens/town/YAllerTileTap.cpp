/*
 * Turns a tile record into its two text lines and its tap plan by comparing the type string,
 * without touching the display or the device. Both functions test the type separately, so a new
 * type needs a branch in each.
 */
#include "screens/town/YAllerTileTap.h"

#include "shell/kit/TextFixes.h"

namespace screens::town {

TileLines tileLines(const app::GettingAroundTile& tile) {
    if (tile.type == "localweb") return {"lien vers", tile.sitename};
    if (tile.type == "web") return {"lien vers le site", tile.sitename};
    if (tile.type == "tel") return {"Appeler le", tile.tel};
    return {"lien vers l'application", tile.appname};
}

YAllerTap planYAllerTap(const app::GettingAroundTile& tile, bool android) {
    YAllerTap tap;
    // Only the presence of the Android target is tested, before the type is looked at.
    tap.target = android && tile.gotoandr ? *tile.gotoandr : tile.goto_;
    tap.title = tile.text;
    if (tile.type == "localweb") {
        tap.open = YAllerTap::Open::LocalPage;
    } else if (tile.type == "web") {
        tap.open = YAllerTap::Open::WebPage;
    } else if (tile.type == "tel") {
        tap.open = YAllerTap::Open::Call;
        tap.number = shell::callnumber(tile.tel);
    } else if (tile.type == "app") {
        tap.open = YAllerTap::Open::App;
        tap.scheme = tile.scheme;
    }
    return tap;
}

}  // namespace screens::town
