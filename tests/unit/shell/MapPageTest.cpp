// The map page's escaping and the place it is made from.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "shell/LeafletIntegrity.h"
#include "shell/overlays/MapPage.h"
#include "shell/overlays/MapPlace.h"

namespace {

// A text that would break out of a script string, of the script block or of the popup's HTML.
const std::string kHostile =
    "Chez \"Lulu\" \\ l'ami\n</script><script>alert(1)</script> & fils\r\xE2\x80\xA8<b>";

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa". The piece must not be empty.
std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

TEST(MapPageEscaping, ScriptStringsReadBackToTheTextAndNeverCloseTheScript) {
    for (const std::string& text :
         {kHostile, std::string(), std::string("\x01\x1f\x7f"), std::string("Crêperie")}) {
        // The literal includes its own quotes. Banning "<" altogether is enough to keep the HTML
        // parser from seeing a closing tag inside the script, and the JSON parser rejects raw
        // control characters below 0x20, so those must come out escaped.
        const std::string literal = shell::jsString(text);
        EXPECT_EQ(literal.find('<'), std::string::npos) << literal;
        EXPECT_EQ(literal.find('\n'), std::string::npos) << literal;
        // A script string with these escapes is also a JSON string: read it back.
        EXPECT_EQ(nlohmann::json::parse(literal).get<std::string>(), text) << literal;
    }
    // Of the tag only "<" is replaced; "/" and ">" stay as they are.
    EXPECT_EQ(shell::jsString("a\"b\\c\nd</script>"), R"("a\"b\\c\nd\u003C/script>")");
}

// Each character is escaped once: "<" gives "&lt;" and not "&amp;lt;", which is what escaping "&"
// after the others would produce.
TEST(MapPageEscaping, HtmlTextEscapesMarkupAndQuotes) {
    EXPECT_EQ(shell::htmlText("<b>Tom & \"Jo\"'s</b>"), "&lt;b&gt;Tom &amp; &quot;Jo&quot;&#39;s&lt;/b&gt;");
}

// The name, the address and the token each carry a closing script tag, and the name an opening one
// as well. A single value written out raw would push the counts below past 3.
TEST(MapPageEscaping, AHostileNameStaysPlainTextInThePage) {
    shell::MapPlace place;
    place.latitude = 45.5646;
    place.longitude = 5.9178;
    place.nom = kHostile;
    place.adresse = "1 rue </script>";
    place.cp = "73420";
    place.ville = "Sel\"brine";
    const std::string page = shell::mapPageHtml(place, "pk.token\"</script>");
    // The three script blocks of the page are the only ones that close.
    EXPECT_EQ(count(page, "</script"), 3u);
    EXPECT_EQ(count(page, "<script"), 3u);
    // The line separator U+2028, the last three bytes before "<b>" in the name, must also be
    // escaped, as older script engines end a line there even inside a string.
    EXPECT_NE(
        page.find(
            "var nom = \"Chez \\\"Lulu\\\" \\\\ l'ami\\n\\u003C/script>\\u003Cscript>alert(1)\\u003C/script>"
            " & fils\\r\\u2028\\u003Cb>\";\n"),
        std::string::npos);
    EXPECT_NE(page.find("var ville = \"Sel\\\"brine\";\n"), std::string::npos);
    // In the popup the name is HTML text first, then a script string.
    EXPECT_NE(
        page.find("\\u003Cb>Chez &quot;Lulu&quot; \\\\ l&#39;ami\\n&lt;/script&gt;&lt;script&gt;alert(1)"
                  "&lt;/script&gt; &amp; fils\\r\\u2028&lt;b&gt;\\u003C/b>\\u003Cbr>1 rue &lt;/script&gt;"
                  "\\u003Cbr>73420 - Sel&quot;brine\\u003C/p>"),
        std::string::npos);
    EXPECT_NE(page.find("accessToken: \"pk.token\\\"\\u003C/script>\"\n"), std::string::npos);
}

TEST(MapPageSources, LeafletAndTheTilesComeFromTheSourcesUnderThePublishedDigests) {
    shell::MapPlace place;
    place.latitude = 45.5646;
    place.longitude = 5.9178;
    place.nom = "Fromagerie";
    // The digests are expected right after each address, whatever the host: the browser refuses a
    // file whose content does not match, so another source has to serve identical files.
    const std::string css = std::string("integrity=\"") + shell::kLeafletCssIntegrity + "\" crossorigin";
    const std::string js = std::string("integrity=\"") + shell::kLeafletJsIntegrity + "\" crossorigin";

    // By default the published package on its CDN and the tile service.
    const std::string published = shell::mapPageHtml(place, "pk.token");
    EXPECT_NE(published.find("href=\"https://unpkg.com/leaflet@1.3.4/dist/leaflet.css\" " + css),
              std::string::npos);
    EXPECT_NE(published.find("src=\"https://unpkg.com/leaflet@1.3.4/dist/leaflet.js\" " + js),
              std::string::npos);
    // Leaflet fills the placeholders in braces itself, {id} and {accessToken} from the layer's
    // options, so they must reach the page unchanged.
    EXPECT_NE(published.find("L.tileLayer(\"https://api.mapbox.com/styles/v1/{id}/tiles/{z}/{x}/{y}"
                             "?access_token={accessToken}\", {\n"),
              std::string::npos);

    // Elsewhere: the same files, so the same digests; the addresses escaped for where they go.
    app::MapSources demo;
    // The file name is appended directly to this address, so it has to end with a slash.
    demo.leaflet = "http://127.0.0.1:4100/demo/leaflet/";
    demo.tiles = "http://127.0.0.1:4100/demo/tiles/{z}/{x}/{y}.svg?\"</script>";
    const std::string page = shell::mapPageHtml(place, "pk.token", demo);
    EXPECT_NE(page.find("href=\"http://127.0.0.1:4100/demo/leaflet/leaflet.css\" " + css), std::string::npos);
    EXPECT_NE(page.find("src=\"http://127.0.0.1:4100/demo/leaflet/leaflet.js\" " + js), std::string::npos);
    EXPECT_NE(
        page.find(
            "L.tileLayer(\"http://127.0.0.1:4100/demo/tiles/{z}/{x}/{y}.svg?\\\"\\u003C/script>\", {\n"),
        std::string::npos);
    EXPECT_EQ(page.find("unpkg.com"), std::string::npos);
    EXPECT_EQ(page.find("api.mapbox.com"), std::string::npos);
    demo.leaflet = "x\"><script>alert(1)</script>/";
    EXPECT_NE(shell::mapPageHtml(place, "", demo)
                  .find("href=\"x&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;/leaflet.css\""),
              std::string::npos);
}

// An empty read means that the value must be refused, not taken as 0.
struct CoordinateCase {
    nlohmann::json value;
    std::optional<double> read;
};

class MapPlaceCoordinates : public ::testing::TestWithParam<CoordinateCase> {};

// The longitude is always valid here, so hasCoordinates depends on the latitude alone. The
// comparison is exact: the text "45.5646" must give the same double as the literal.
TEST_P(MapPlaceCoordinates, NumbersAndDecimalTextsAlike) {
    nlohmann::json commerce = {{"longitude", 5.9178}, {"nom", "X"}};
    commerce["latitude"] = GetParam().value;
    const shell::MapPlace place = shell::readMapPlace(commerce);
    EXPECT_EQ(place.latitude, GetParam().read) << GetParam().value.dump();
    EXPECT_EQ(place.hasCoordinates(), GetParam().read.has_value());
}

// The whole text must be a plain decimal with an optional minus sign. "45.5abc", "1e5" and "nan"
// are the cases a strtod-style reader would accept wholly or in part, and a decimal comma is
// refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapPlaceCoordinates,
    ::testing::Values(CoordinateCase{45.5646, 45.5646}, CoordinateCase{"45.5646", 45.5646},
                      CoordinateCase{"-0.5", -0.5}, CoordinateCase{45, 45.0}, CoordinateCase{"45", 45.0},
                      CoordinateCase{"45,5646", std::nullopt}, CoordinateCase{"", std::nullopt},
                      CoordinateCase{"abc", std::nullopt}, CoordinateCase{"45.5abc", std::nullopt},
                      CoordinateCase{"1e5", std::nullopt}, CoordinateCase{"nan", std::nullopt},
                      CoordinateCase{nullptr, std::nullopt}, CoordinateCase{true, std::nullopt}));

TEST(MapPlaceFields, MerchantAndVenueAddresses) {
    // The JSON library turns a braced list of pairs that each start with a string into an object.
    // The postcode is given as a number to show that it is read as text, "73420".
    const auto merchant = shell::readMapPlace({{"latitude", "45.5"},
                                               {"longitude", "5.9"},
                                               {"nom", "FROMAGERIE LUCAS"},
                                               {"adresse", "4 rue des Halles"},
                                               {"cp", 73420},
                                               {"ville", "Selbrine"},
                                               {"tel", "0199001234"}});
    EXPECT_EQ(merchant.cp, "73420");
    EXPECT_FALSE(merchant.adrcomplete);
    EXPECT_EQ(merchant.addressLines(), "4 rue des Halles\n73420 - Selbrine");

    const auto venue = shell::readMapPlace({{"latitude", "45.5"},
                                            {"longitude", "5.9"},
                                            {"nom", "Concert"},
                                            {"adrcomplete", "Parc du Verney, Selbrine"}});
    // A venue has one complete address, which addressLines returns alone; without it the lines are
    // built as street, line break, then "73420 - Selbrine".
    EXPECT_EQ(venue.adresse, "");
    EXPECT_EQ(venue.addressLines(), "Parc du Verney, Selbrine");

    // An array has no keys to look up, so the reader must treat it like an object without fields
    // and not throw.
    const auto nothing = shell::readMapPlace(nlohmann::json::array());
    EXPECT_FALSE(nothing.hasCoordinates());
    EXPECT_EQ(nothing.nom, "");
}

}  // namespace
