/*
 * Builds the map overlay's web page as a single string and touches neither files nor views.
 * mapPageHtml turns the coordinates into numbers, joins the popup's HTML, then appends the head,
 * the variables and the map script in the order a browser must read them. Each text of the place
 * passes through jsString before it enters a script, and through htmlText first where the script
 * hands it on as HTML. The helpers keep no state, so they may be called in any order.
 */
#include "shell/overlays/MapPage.h"

#include <cstdio>

#include "platform/data/Json.h"
#include "shell/LeafletIntegrity.h"

namespace shell {

namespace {

// The tile service's attribution line.
constexpr const char* kAttribution =
    "&copy; <a href=\"https://www.mapbox.com/about/maps/\">Mapbox</a> "
    "&copy; <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> "
    "<strong><a href=\"https://www.mapbox.com/map-feedback/\" target=\"_blank\">Improve this "
    "map</a></strong>";

// Meant for codes up to 0xFFFF: 0x1F gives a backslash, "u" and "001F", six characters plus the
// terminator, which fits the 8 bytes. A larger code would need a surrogate pair, which is not
// produced here.
std::string unicodeEscape(unsigned code) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04X", code);
    return buffer;
}

// One declaration of the page's first script.
std::string line(std::string_view declaration, std::string_view value) {
    // The value is written as script source, so a text must come through jsString first; only the
    // formatted coordinates are passed bare.
    return std::string(declaration) + " = " + std::string(value) + ";\n";
}

}  // namespace

// Goes byte by byte, so UTF-8 letters pass through unchanged. The surrounding quotes are part of
// the result and callers add none; an empty text gives just the two quotes.
std::string jsString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, the byte 0xE2 would be negative without this cast: it would count
        // as below 0x20 and never match the separator test.
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            // The HTML parser looks for the closing script tag before the script itself is read,
            // even inside a string. The escape hides the tag from it, while the script engine
            // reads the same character back, so the popup's HTML survives.
            case '<':
                out += "\\u003C";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += unicodeEscape(c);
                } else if (c == 0xE2 && i + 2 < text.size() &&
                           static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                           (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                            static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
                    // U+2028 and U+2029 end a line inside older script engines' strings.
                    out += unicodeEscape(static_cast<unsigned char>(text[i + 2]) == 0xA8 ? 0x2028 : 0x2029);
                    // Skips the second and third byte of the separator; the loop's own step covers
                    // the first. Without it they would be copied behind their escape as broken
                    // UTF-8.
                    i += 2;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

std::string mapPageMeta() {
    return "<meta charset=\"utf-8\" />\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
           "<meta name=\"robots\" content=\"noindex, nofollow\">\n";
}

std::string leafletLinks(std::string_view folder, std::string_view cssDigest, std::string_view jsDigest,
                         std::string_view crossorigin) {
    // The file names are appended directly, so the folder must end with a slash. The digests and
    // the cross-origin value go in unescaped and must hold no double quote. Browsers refuse a file
    // that does not match its digest, so a change of Leaflet version needs new digests too.
    const std::string base(folder), cross(crossorigin);
    return "<link rel=\"stylesheet\" href=\"" + htmlText(base + "leaflet.css") + "\" integrity=\"" +
           std::string(cssDigest) + "\" crossorigin=\"" + cross + "\" />\n" + "<script src=\"" +
           htmlText(base + "leaflet.js") + "\" integrity=\"" + std::string(jsDigest) + "\" crossorigin=\"" +
           cross + "\"></script>\n";
}

// A percentage height refers to the parent's height, so html and body need theirs as well; without
// them the map element would have no height.
std::string fullMapStyle() {
    return "<style>\n"
           "html, body {\n"
           "height: 100%;\n"
           "margin: 0;\n"
           "padding: 0;\n"
           "}\n"
           "#map {\n"
           "height: 100%;\n"
           "width: 100vw;\n"
           "}\n"
           ".leaflet-bottom.leaflet-right{display:none!important;}\n"
           "</style>\n";
}

std::string mapPageHtml(const MapPlace& place, std::string_view accessToken, const app::MapSources& sources) {
    // A missing coordinate becomes 0 to keep the script valid. A caller that wants no map at 0, 0
    // has to test hasCoordinates first, as writeMapPage does.
    const std::string latitude = platform::decimalText(place.latitude.value_or(0));
    const std::string longitude = platform::decimalText(place.longitude.value_or(0));

    // The popup: the name in bold, a line break, then the address lines (a line break between the
    // street and the town of a merchant).
    std::string popup = "<p><b>" + htmlText(place.nom) + "</b><br>";
    if (place.adrcomplete) {
        popup += htmlText(*place.adrcomplete);
    } else {
        popup += htmlText(place.adresse) + "<br>" + htmlText(place.cp) + " - " + htmlText(place.ville);
    }
    popup += "</p>";

    std::string page;
    page += "<!DOCTYPE html>\n";
    page += "<html>\n";
    page += "<head>\n";
    page += "<title>Mobile tutorial - Leaflet</title>\n";
    page += mapPageMeta();
    page += "<link rel=\"shortcut icon\" type=\"image/x-icon\" href=\"docs/images/favicon.ico\" />\n";
    // Browsers treat an empty cross-origin value as "anonymous", the kind of request that the
    // integrity check needs for a file from another host.
    page += leafletLinks(sources.leaflet, kLeafletCssIntegrity, kLeafletJsIntegrity, "");
    page += fullMapStyle();
    page += "<script>\n";
    page += "var map;\n";
    page += "var mapBounds;\n";
    page += line("var latitude", latitude);
    page += line("var longitude", longitude);
    page += line("var nom", jsString(place.nom));
    page += line("var adresse", jsString(place.adresse));
    page += line("var cp", jsString(place.cp));
    page += line("var ville", jsString(place.ville));
    if (place.adrcomplete) page += line("var adrcomplete", jsString(*place.adrcomplete));
    page += "</script>\n";
    page += "</head>\n";
    page += "<body>\n";
    page += "<div id=\"map\"></div>\n";
    page += "<script>\n";
    page += "function centerLeafletMapOnMarker(map, marker) {\n";
    page += "var latLngs = [ marker.getLatLng() ];\n";
    // Bounds around one point have no extent, so fitBounds picks the closest zoom allowed, here
    // 18, with the marker in the centre.
    page += "mapBounds = L.latLngBounds(latLngs);\n";
    page += "map.fitBounds(mapBounds);\n";
    page += "}\n";
    page += "map = L.map('map').fitWorld();\n";
    page += "L.tileLayer(" + jsString(sources.tiles) + ", {\n";
    page += "attribution: " + jsString(kAttribution) + ",\n";
    // A 512-pixel tile covers the area of four 256-pixel ones, so the service's zoom is one lower
    // than the map's: at map zoom 18 the tiles of zoom 17 are requested. This size and the offset
    // of -1 belong together.
    page += "tileSize: 512,\n";
    page += "maxZoom: 18,\n";
    page += "zoomOffset: -1,\n";
    page += "id: \"mapbox/streets-v11\",\n";
    page += "accessToken: " + jsString(accessToken) + "\n";
    page += "}).addTo(map);\n";
    page += "var marker = L.marker([latitude, longitude]).addTo(map);\n";
    // The order of escaping matters: htmlText has run on the place's texts, and jsString now wraps
    // the finished HTML, so the popup's own tags still work while those in a name show as text.
    page += "marker.bindPopup(" + jsString(popup) + ").openPopup();\n";
    page += "centerLeafletMapOnMarker(map, marker);\n";
    page += "</script>\n";
    page += "</body>\n";
    page += "</html>\n";
    return page;
}

}  // namespace shell
