#pragma once

// The web page of the map overlay (`map.html`): the place on a Leaflet map over the tile service,
// with a marker whose popup opens at once.

#include <string>
#include <string_view>

#include "app/kit/Escapes.h"
#include "shell/overlays/MapPlace.h"

namespace shell {

// Where the page takes Leaflet from: the style sheet and the script, each with its
// subresource-integrity digest (the browser refuses a file whose digest differs).
struct LeafletSource {
    std::string cssUrl, cssIntegrity, jsUrl, jsIntegrity;
};
// Leaflet 1.3.4 from the public package CDN (shell/LeafletIntegrity.h).
LeafletSource publishedLeaflet();

// The whole page for a place with coordinates. Every text lands escaped for where it goes: as a
// double-quoted string of the page's scripts (jsString) and, in the popup, as HTML text first
// (htmlText). Coordinates are written as decimal numbers with a decimal dot.
std::string mapPageHtml(const MapPlace& place, std::string_view accessToken,
                        const LeafletSource& leaflet = publishedLeaflet());

// A double-quoted script string holding the text: backslash, double quote, line breaks and other
// control characters, the two line separators of scripts (U+2028, U+2029) and "<" escaped, so that
// no value can end the string or the script block it stands in.
std::string jsString(std::string_view text);
// The text for HTML (app/kit/Escapes.h).
using app::htmlText;

}  // namespace shell
