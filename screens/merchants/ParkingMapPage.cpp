/*
 * Builds the car parks page as one HTML string, puts it and its assets into the temporary
 * directory, and reads web addresses out of the page's link events. The writer copies the assets
 * first and the page last, so Temporary is returned when the whole set is in place; the first step
 * that fails ends the work with Resource. The link reader keeps no state: it works from the url
 * and the position it is given.
 */
#include "screens/merchants/ParkingMapPage.h"

#include "app/Print.h"
#include "platform/data/Json.h"
#include "shell/LeafletIntegrity151.h"
#include "shell/overlays/MapPage.h"
#include "shell/overlays/WebAddress.h"

namespace screens::merchants {

namespace {

// The assets the page names, in the resources' folder "parkings/", copied beside the page.
constexpr const char* kAssetFolder = "parkings/";
// Each name serves twice: as the file under kAssetFolder and as the copy's name beside the page,
// which refers to its files without a folder. A file that the page or its script newly needs has
// to be added here too.
constexpr const char* kAssets[] = {
    "leaflet.extra-markers.min.css",
    "leaflet.extra-markers.min.js",
    "markers_default.png",
    "markers_default@2x.png",
    "markers_shadow.png",
    "markers_shadow@2x.png",
    "script.js",
};

constexpr const char* kAttribution =
    "&copy; <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> contributors";

constexpr std::string_view kPositionMark = "XXXXXXX";

}  // namespace

std::string parkingMapPageHtml(const std::vector<ParkingLocation>& locations,
                               const app::MapSources& sources) {
    using shell::jsString;
    std::string page;
    // An estimate that saves reallocations, not a limit: ten car parks reserve 2688 bytes, and a
    // longer page still grows.
    page.reserve(2048 + locations.size() * 64);
    page += "<!DOCTYPE html>\n";
    page += "<html>\n";
    page += "<head>\n";
    page += "<title>Parkings</title>\n";
    page += shell::mapPageMeta();
    // Leaflet comes before the plug-in, which extends Leaflet's global L and would fail to load
    // without it.
    page += shell::leafletLinks(sources.parkingLeaflet, shell::kLeaflet151CssIntegrity,
                                shell::kLeaflet151JsIntegrity, "anonymous");
    page += "<link rel=\"stylesheet\" href=\"leaflet.extra-markers.min.css\" />\n";
    page += "<script src=\"leaflet.extra-markers.min.js\"></script>\n";
    page += shell::fullMapStyle();
    page += "<script>\n";
    page += "var map;\n";
    page += "var mapBounds;\n";
    page += "var locations = [\n";
    // The figure is written as a string because it can be "-". The comma after the last row adds
    // no element in JavaScript, and an empty list gives an empty array.
    for (const ParkingLocation& l : locations) {
        page += "[" + jsString(l.name) + ", " + platform::decimalText(l.latitude) + ", " +
                platform::decimalText(l.longitude) + ", " + jsString(l.figure) + "],\n";
    }
    page += "];\n";
    page += "</script>\n";
    page += "</head>\n";
    page += "<body>\n";
    page += "<div id=\"map\"></div>\n";
    page += "<script>\n";
    // This runs after the div above it, since L.map looks the element up by its id at once.
    page += "map = L.map('map').setView([0, 0], 0);\n";
    page += "L.tileLayer(" + jsString(sources.parkingTiles) + ", {\n";
    page += "attribution: " + jsString(kAttribution) + ",\n";
    page += "maxZoom: 19\n";
    page += "}).addTo(map);\n";
    page += "</script>\n";
    page += "<style>\n";
    page += ".leaflet-marker-icon.extra-marker:before {\n";
    page += "content: \"P\";\n";
    page += "color: #fff;\n";
    page += "font-weight: bold;\n";
    page += "font-size: 20px;\n";
    page += "display: block;\n";
    page += "text-align: center;\n";
    page += "}\n";
    page += ".extra-marker i {\n";
    page += "font-size: 13px;\n";
    page += "font-weight: normal;\n";
    page += "font-style: normal;\n";
    page += "padding: 1px 2px;\n";
    page += "border-radius: 4px;\n";
    page += "min-width: 25px;\n";
    page += "position: relative;\n";
    page += "top: -57px;\n";
    page += "background: #1047a7;\n";
    page += "}\n";
    // The colour classes win over the blue background above because their selectors are more
    // specific; an element without one of them stays blue.
    page += ".extra-marker i.color-green { background: green; }\n";
    page += ".extra-marker i.color-orange { background: #FF8D00; }\n";
    page += ".extra-marker i.color-red { background: red; }\n";
    page += "</style>\n";
    // A plain script tag runs where it stands, so the globals, the map and the marker styles are
    // ready by then.
    page += "<script src=\"script.js\"></script>\n";
    page += "</body>\n";
    page += "</html>\n";
    return page;
}

platform::Dir writeParkingMapPage(app::AppContext& ctx, const std::vector<ParkingLocation>& locations) {
    const auto& files = ctx.sys.files;
    // Returns the fallback directory, so that a failing step can end with "return fail(...)".
    // Assets already copied stay where they are.
    const auto fail = [&](const std::string& why) {
        app::print(ctx, "car parks map: " + why);
        // A page of an earlier fill never stands in for this one.
        if (!files.remove(platform::Dir::Temporary, kParkingMapPage))
            app::print(ctx, "car parks map: the earlier page could not be deleted");
        return platform::Dir::Resource;
    };
    for (const char* asset : kAssets) {
        if (!files.copyFromResources(std::string(kAssetFolder) + asset, platform::Dir::Temporary, asset))
            return fail(std::string("the asset ") + asset + " could not be copied");
    }
    if (!files.write(platform::Dir::Temporary, kParkingMapPage,
                     parkingMapPageHtml(locations, ctx.config.mapSources)))
        return fail("the page could not be written");
    return platform::Dir::Temporary;
}

std::optional<std::string> parkingLinkTarget(std::string_view url, const app::GeoPoint& position) {
    // The text from the first "#http" on is kept without its "#"; "https" matches as well, since
    // it starts with the same letters.
    const std::size_t mark = url.find("#http");
    if (mark == std::string_view::npos) return std::nullopt;
    std::string target(url.substr(mark + 1));
    const std::string here =
        platform::decimalText(position.latitude) + "," + platform::decimalText(position.longitude);
    // The search resumes behind the inserted position, so inserted text is never scanned again.
    // Fourteen X in a row become two positions; eight become one position followed by an X.
    for (std::size_t at = target.find(kPositionMark); at != std::string::npos;
         at = target.find(kPositionMark, at + here.size()))
        target.replace(at, kPositionMark.size(), here);
    return shell::webAddress(target);
}

}  // namespace screens::merchants
