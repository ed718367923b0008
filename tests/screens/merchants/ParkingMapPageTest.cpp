// The car parks map page as the app writes it: the car parks in list order as script values that no
// name can break out of, the page's parts in order, the assets beside it, what stands in when it
// cannot be written, and which of its links open outside the app.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "screens/merchants/ParkingMapPage.h"
#include "shell/LeafletIntegrity151.h"
#include "tests/support/AppHarness.h"

namespace {

using screens::merchants::parkingLinkTarget;
using screens::merchants::ParkingLocation;
using screens::merchants::parkingMapPageHtml;

// The lines of the page's array `locations`, each read back as a JSON array (its trailing comma off).
std::vector<platform::Json> locationsOf(const std::string& page, std::string* raw = nullptr) {
    std::vector<platform::Json> out;
    // This mark and the end mark both hold the line break after the bracket. In an empty array it
    // is one and the same break, so the search for the end starts at begin; started after the
    // opening mark, it would miss it.
    const std::string open = "var locations = [\n";
    const auto begin = page.find(open);
    if (begin == std::string::npos) return out;
    const auto end = page.find("\n];\n", begin);
    if (end == std::string::npos) return out;
    // The + 1 keeps the last line break in the block, so the loop finds an eol for each line. For
    // an empty array end is begin + open.size() - 1, and the length comes to 0.
    const std::string block = page.substr(begin + open.size(), end + 1 - begin - open.size());
    // raw is left alone when the array is not found, so a caller can tell that from an empty array
    // by what it stored there before.
    if (raw) *raw = block;
    std::size_t at = 0;
    while (at < block.size()) {
        const auto eol = block.find('\n', at);
        std::string line = block.substr(at, eol - at);
        at = eol + 1;
        // A bare line break inside a name would split its entry here. The pieces become strings,
        // which fail the caller's is_array check and show the line at fault.
        if (line.empty() || line.back() != ',') {
            out.push_back(platform::Json("not an entry: " + line));
            continue;
        }
        // JSON allows no comma after a value, so it goes before the parse.
        line.pop_back();
        auto parsed = platform::parseJson(line);
        out.push_back(parsed.ok ? parsed.value : platform::Json("unreadable: " + line));
    }
    return out;
}

std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    // The search moves on by one character, so overlapping matches would count too; the pieces
    // counted in these tests cannot overlap themselves.
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

TEST(ParkingMapPage, EveryNameReadsBackAsItWasAndCannotEndTheScript) {
    // Each name holds something that could end or upset a script string: a quote, a final
    // backslash that would escape the closing quote, bare line breaks, a tag and a comment opening
    // that the HTML parser acts on even inside a string, the separators U+2028 and U+2029, which
    // older JavaScript takes as line ends, and a control character.
    const std::vector<std::string> names = {
        "PARKING \"LE BELVÉDÈRE\"",
        "C:\\PARKINGS\\",
        "DEUX\nLIGNES\r\tFIN",
        "</script><script>alert(1)</script>",
        "<!-- A -->",
        "\u2028SÉPARÉ\u2029",
        "NUL\x01",
    };
    std::vector<ParkingLocation> locations;
    // Latitudes rise by 0.001 and the last values run "0", "7", "14", so entries that changed
    // places would show.
    for (std::size_t i = 0; i < names.size(); ++i)
        locations.push_back({names[i], 45.5 + 0.001 * static_cast<double>(i), -5.25, std::to_string(i * 7)});
    const std::string page = parkingMapPageHtml(locations);

    const auto entries = locationsOf(page);
    // The loop indexes both lists by the same i, so a difference in size has to stop the test
    // here.
    ASSERT_EQ(entries.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_TRUE(entries[i].is_array() && entries[i].size() == 4) << entries[i].dump();
        // Reading back equal is half of the proof: escapes may change how a name is written, but
        // not what it means. The counts after the loop are the other half.
        EXPECT_EQ(entries[i][0], names[i]);
        EXPECT_DOUBLE_EQ(entries[i][1].get<double>(), 45.5 + 0.001 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(entries[i][2].get<double>(), -5.25);
        EXPECT_EQ(entries[i][3], std::to_string(i * 7));  // a string, not a number
    }
    // The page's own script elements only (Leaflet, the plug-in, the data, the map, the markers):
    // five opened, five closed, none by a name.
    EXPECT_EQ(count(page, "<script"), 5u);
    // One of the names contains both tags, so a higher count would mean that it was written as it
    // stands.
    EXPECT_EQ(count(page, "</script>"), 5u);
    EXPECT_EQ(count(page, "<!--"), 0u);
    // JSON allows this character bare in a string, so the parse above would accept it; searching
    // the page shows that it was escaped.
    EXPECT_EQ(page.find("\u2028"), std::string::npos);
}

TEST(ParkingMapPage, TheCarParksComeInListOrderEachFollowedByACommaAndALineBreak) {
    struct Case {
        const char* what;
        std::vector<ParkingLocation> locations;
        const char* block;
    };
    // The text is compared byte for byte: numbers in their short form (61.0982420 becomes
    // 61.098242, and 1 has no decimals), the fourth value in quotes, and a comma after the last
    // entry too, which JavaScript arrays permit.
    const std::vector<Case> cases = {
        {"none: an empty array", {}, ""},
        {"one",
         {{"PARKING DU LAC", 61.0982420, 5.7197855, "42"}},
         "[\"PARKING DU LAC\", 61.098242, 5.7197855, \"42\"],\n"},
        {"three, as listed (not sorted)",
         {{"ZÉNITH", 1, 2, "-"}, {"ABBAYE", -3.5, 4, "0"}, {"MAIRIE", 5, -6.125, "120"}},
         "[\"ZÉNITH\", 1, 2, \"-\"],\n[\"ABBAYE\", -3.5, 4, \"0\"],\n[\"MAIRIE\", 5, -6.125, \"120\"],\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This value stays when the page has no such array; the first case expects "", so the two
        // outcomes cannot be confused.
        std::string raw = "missing";
        locationsOf(parkingMapPageHtml(c.locations), &raw);
        EXPECT_EQ(raw, c.block);
    }
}

TEST(ParkingMapPage, TheHeadLoadsLeafletUnderItsDigestsThenTheMapTheStylesAndTheMarkerScriptLast) {
    // The same object serves the page and the last check, which ties the address in the expected
    // tags to parkingLeaflet.
    app::MapSources sources;
    const std::string page = parkingMapPageHtml({{"P", 1, 2, "3"}}, sources);
    // A browser refuses a file whose digest differs from the integrity attribute, and needs
    // crossorigin to check one from another origin, so both belong to the expected tags. The map
    // variable is declared early but filled after the div, because L.map looks the element up by
    // its id when it runs.
    const std::vector<std::string> inOrder = {
        "<meta charset=\"utf-8\" />",
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">",
        "<meta name=\"robots\" content=\"noindex, nofollow\">",
        "<link rel=\"stylesheet\" href=\"https://unpkg.com/leaflet@1.5.1/dist/leaflet.css\" integrity=\"" +
            std::string(shell::kLeaflet151CssIntegrity) + "\" crossorigin=\"anonymous\" />",
        "<script src=\"https://unpkg.com/leaflet@1.5.1/dist/leaflet.js\" integrity=\"" +
            std::string(shell::kLeaflet151JsIntegrity) + "\" crossorigin=\"anonymous\"></script>",
        "<link rel=\"stylesheet\" href=\"leaflet.extra-markers.min.css\" />",
        "<script src=\"leaflet.extra-markers.min.js\"></script>",
        "#map {\nheight: 100%;\nwidth: 100vw;\n}",
        ".leaflet-bottom.leaflet-right{display:none!important;}",
        "var map;\nvar mapBounds;\nvar locations = [\n",
        "<div id=\"map\"></div>",
        "map = L.map('map').setView([0, 0], 0);",
        "L.tileLayer(\"https://{s}.tile.openstreetmap.org/{z}/{x}/{y}.png\"",
        "https://www.openstreetmap.org/copyright",
        ".leaflet-marker-icon.extra-marker:before {\ncontent: \"P\";",
        "background: #1047a7;",
        ".extra-marker i.color-orange { background: #FF8D00; }",
        "<script src=\"script.js\"></script>\n</body>",
    };
    std::size_t at = 0;
    for (const std::string& piece : inOrder) {
        // Each search starts behind the previous match, so a piece that comes too early fails just
        // like a missing one.
        const auto found = page.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << piece;
        at = found + piece.size();
    }
    EXPECT_EQ(sources.parkingLeaflet, "https://unpkg.com/leaflet@1.5.1/dist/");
}

TEST(ParkingMapLinks, OnlyAnHttpAddressAfterTheMarkOpensWithThePositionFilledIn) {
    // Written into a link as "45.5,-5.25", latitude first, in place of each run of seven X and not
    // just the first.
    const app::GeoPoint here{45.5, -5.25};
    struct Case {
        const char* url;
        std::optional<std::string> opened;
    };
    // The refusals differ in the step that stops them: "HTTPS" does not match the mark, "httpx"
    // matches it but is another scheme, then come a missing host, a control character and an
    // address with no http at all. The last two are good https addresses but lack the mark.
    const Case cases[] = {
        {"file:///tmp/mapparkings.html#http://maps.google.com/maps?saddr=XXXXXXX&daddr=61.1,5.7&dirflg=d",
         "http://maps.google.com/maps?saddr=45.5,-5.25&daddr=61.1,5.7&dirflg=d"},
        {"file:///tmp/mapparkings.html#https://example.org/a/XXXXXXX/b/XXXXXXX",
         "https://example.org/a/45.5,-5.25/b/45.5,-5.25"},
        {"file:///tmp/mapparkings.html#https://example.org/plan?x=1", "https://example.org/plan?x=1"},
        {"file:///tmp/mapparkings.html#HTTPS://example.org/", std::nullopt},  // the mark is "#http"
        {"file:///tmp/mapparkings.html#httpx://example.org/", std::nullopt},
        {"file:///tmp/mapparkings.html#httpx:", std::nullopt},
        {"file:///tmp/mapparkings.html#http:", std::nullopt},
        {"file:///tmp/mapparkings.html#https:///no-host", std::nullopt},
        {"file:///tmp/mapparkings.html#http://example.org/\x01", std::nullopt},
        {"file:///tmp/mapparkings.html#javascript:alert(1)", std::nullopt},
        {"file:///tmp/mapparkings.html", std::nullopt},
        {"file:///tmp/mapparkings.html#", std::nullopt},
        {"https://unpkg.com/leaflet@1.5.1/dist/leaflet.js", std::nullopt},
        {"https://a.tile.openstreetmap.org/0/0/0.png", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(parkingLinkTarget(c.url, here), c.opened);
    }
}

class ParkingMapFile : public apptest::AppTest {
  protected:
    // Empty when the file is absent, which is how the second test sees that the earlier page is
    // gone.
    std::optional<std::string> page() const {
        return host.files.read(platform::Dir::Temporary, "mapparkings.html");
    }
};

TEST_F(ParkingMapFile, ThePageAndItsAssetsAreWrittenIntoTheTemporaryDirectory) {
    const std::vector<ParkingLocation> locations = {{"PARKING DU LAC", 61.09, 5.71, "42"}};
    EXPECT_EQ(screens::merchants::writeParkingMapPage(ctx, locations), platform::Dir::Temporary);
    // The expected page is made from the same configured sources, so the whole file is compared
    // and not just its presence.
    EXPECT_EQ(page(), parkingMapPageHtml(locations, ctx.config.mapSources));
    for (const char* asset : {"leaflet.extra-markers.min.css", "leaflet.extra-markers.min.js", "script.js",
                              "markers_default.png", "markers_shadow@2x.png"}) {
        SCOPED_TRACE(asset);
        // The copies lie directly beside the page because it names them without a folder, while
        // the originals sit under "parkings/".
        EXPECT_EQ(host.files.read(platform::Dir::Temporary, asset),
                  host.files.read(platform::Dir::Resource, std::string("parkings/") + asset));
        // Two absent files would give two empty results and compare equal above; this check rules
        // that out.
        EXPECT_TRUE(host.files.exists(platform::Dir::Temporary, asset));
    }
}

TEST_F(ParkingMapFile, WhenThePageCannotBeWrittenTheEarlierOneGoesAndTheResourcePageStandsIn) {
    // An earlier page has to exist, otherwise finding none further down would prove nothing.
    ASSERT_EQ(screens::merchants::writeParkingMapPage(ctx, {{"ANCIEN", 1, 2, "3"}}),
              platform::Dir::Temporary);
    ASSERT_TRUE(page());
    // The marker script's name is taken by a folder: the page cannot be made whole.
    ASSERT_TRUE(host.files.remove(platform::Dir::Temporary, "script.js"));
    // Writing below this name makes a folder of it, which is why the file had to go first;
    // held.txt keeps the folder from being empty.
    ASSERT_TRUE(host.files.write(platform::Dir::Temporary, "script.js/held.txt", "x"));
    EXPECT_EQ(screens::merchants::writeParkingMapPage(ctx, {{"NOUVEAU", 1, 2, "3"}}),
              platform::Dir::Resource);
    EXPECT_FALSE(page()) << "a stale map would stand in for the new one";
    // The returned directory is of use only if a page of the same name lies there.
    EXPECT_TRUE(host.files.exists(platform::Dir::Resource, "mapparkings.html"));

    // The page's own name taken: nothing is written, and the resource page is shown.
    ASSERT_TRUE(host.files.remove(platform::Dir::Temporary, "script.js/held.txt"));
    // The folder is empty by now and can go, which leaves the page's own name as the one obstacle.
    ASSERT_TRUE(host.files.remove(platform::Dir::Temporary, "script.js"));
    ASSERT_TRUE(host.files.write(platform::Dir::Temporary, "mapparkings.html/held.txt", "x"));
    EXPECT_EQ(screens::merchants::writeParkingMapPage(ctx, {{"NOUVEAU", 1, 2, "3"}}),
              platform::Dir::Resource);
    // What stood under the taken name is still there: the failed attempt has not cleared it away.
    EXPECT_EQ(host.files.read(platform::Dir::Temporary, "mapparkings.html/held.txt"), "x");
}

}  // namespace
