#pragma once

// What a tile of the getting-around page says and does, worked out from the tile and the device
// before anything moves; PAGE_YAller draws the lines and carries the tap out.
//
//   type        kind line                  detail line  on release
//   "localweb"  "lien vers"                sitename     the resource page overlay (PAGE_LocalWebsite)
//   "web"       "lien vers le site"        sitename     the web page overlay (PAGE_ExternWebsite)
//   "tel"       "Appeler le"               tel          "Appel" with the number without blanks
//   "app"       "lien vers l'application"  appname      the app by its scheme when the system can
//                                                       open it, else the store page after asking
//   any other   "lien vers l'application"  appname      nothing
//
// On Android `gotoandr`, when the tile has one, is the target of every kind.

#include <optional>
#include <string>

#include "app/EditionRecords.h"

namespace screens::town {

struct TileLines {
    std::string kind;
    std::string detail;
};
TileLines tileLines(const app::GettingAroundTile& tile);

struct YAllerTap {
    enum class Open { Nothing, LocalPage, WebPage, Call, App };
    Open open = Open::Nothing;
    std::string target;                 // the page, the web address or the store page
    std::string title;                  // the overlay's title: the tile's text
    std::string number;                 // Call: the number with every blank removed
    std::optional<std::string> scheme;  // App: the address that opens the other app
};
YAllerTap planYAllerTap(const app::GettingAroundTile& tile, bool android);

}  // namespace screens::town
