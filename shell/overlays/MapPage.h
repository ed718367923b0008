#pragma once

// The web page of the map overlay (`map.html`): the place on a Leaflet map over the tile service,
// with a marker whose popup opens at once.

#include <string>
#include <string_view>

#include "app/MapSources.h"
#include "app/kit/Escapes.h"
#include "shell/overlays/MapPlace.h"

namespace shell {

// The whole page for a place with coordinates, Leaflet and the tiles taken from `sources` (Leaflet
// under the published files' integrity digests, whoever serves it). Every text lands escaped for
// where it goes: as a double-quoted string of the page's scripts (jsString) and, in the popup, as
// HTML text first (htmlText). Coordinates are written as decimal numbers with a decimal dot.
std::string mapPageHtml(const MapPlace& place, std::string_view accessToken,
                        const app::MapSources& sources = {});

// The pieces the app's map pages share (this page and the car parks map), written alike in both:
// the character set, viewport and robots lines of the head;
std::string mapPageMeta();
// Leaflet's style sheet and script from `folder` under their integrity digests, with the
// cross-origin attribute given ("" or "anonymous");
std::string leafletLinks(std::string_view folder, std::string_view cssDigest, std::string_view jsDigest,
                         std::string_view crossorigin);
// the style block in which the page and the map fill the view, the attribution's corner hidden.
std::string fullMapStyle();

// A double-quoted script string holding the text: backslash, double quote, line breaks and other
// control characters, the two line separators of scripts (U+2028, U+2029) and "<" escaped, so that
// no value can end the string or the script block it stands in.
std::string jsString(std::string_view text);
// The text for HTML (app/kit/Escapes.h).
using app::htmlText;

}  // namespace shell
