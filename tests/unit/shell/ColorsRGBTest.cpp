// The palette: app and CSS colours in unit components, the darker shade, the two keyword overrides,
// names it does not hold and the entries that content sync adds while the app runs.
#include <gtest/gtest.h>

#include <QColor>
#include <QString>
#include <QStringList>
#include <string>

#include "app/AppContext.h"
#include "app/colorsRGB.h"
#include "platform/headless/HeadlessHost.h"

namespace {

using app::ColorsRGB;
using app::Rgb;

void expectNear(const Rgb& got, double r, double g, double b, const std::string& what) {
    EXPECT_NEAR(got.r, r, 1e-6) << what;
    EXPECT_NEAR(got.g, g, 1e-6) << what;
    EXPECT_NEAR(got.b, b, 1e-6) << what;
    EXPECT_EQ(got.a, 1.0f) << what;
}

struct Case {
    const char* name;
    double r, g, b;  // 0..255
};

TEST(ColorsRGB, RgbAndRgbDarkOfAppAndCssColours) {
    const Case cases[] = {
        {"ZELKpink", 213, 3, 118},           // the edition's main colour
        {"ZELKaubergine", 107, 63, 87},      // its secondary colour
        {"VERTvalid", 76.5, 153, 68.85},     // fractions of 255 stay exact: 0.3, 0.6, 0.27
        {"Tessounmaincolor", 149, 191, 31},  // the last app entry
        {"tan", 210, 180, 140},              // CSS keywords the settings name
        {"mediumturquoise", 72, 209, 204},
        {"goldenrod", 218, 165, 32},
        {"red", 255, 0, 0},
        {"darkgrey", 50, 50, 50},     // the app's dark grey, not the keyword's 169
        {"darkgray", 169, 169, 169},  // the other spelling keeps the keyword's value
        {"turquoise", 99, 206, 206},  // not the keyword's (64, 224, 208)
    };
    ColorsRGB palette;
    for (const auto& c : cases) {
        expectNear(palette.RGB(c.name), c.r / 255, c.g / 255, c.b / 255, std::string("RGB ") + c.name);
        expectNear(palette.RGBdark(c.name), c.r / 255 * 0.75, c.g / 255 * 0.75, c.b / 255 * 0.75,
                   std::string("RGBdark ") + c.name);
    }
    expectNear(palette.RGB("VERTvalid"), 0.3, 0.6, 0.27, "VERTvalid in unit components");
}

// Every CSS keyword but the two overrides matches Qt's own table of the SVG colour keywords, which
// is the same list of 147 names.
TEST(ColorsRGB, CssKeywordsMatchTheSvgTable) {
    ColorsRGB palette;
    int keywords = 0;
    for (const QString& qname : QColor::colorNames()) {
        std::string name = qname.toStdString();
        if (name == "transparent") continue;
        ++keywords;
        auto entry = palette.find(name);
        ASSERT_TRUE(entry) << name;
        if (name == "darkgrey" || name == "turquoise") continue;
        QColor q = QColor::fromString(qname);
        EXPECT_EQ(*entry, (app::Rgb255{double(q.red()), double(q.green()), double(q.blue())})) << name;
    }
    EXPECT_EQ(keywords, 147);
    EXPECT_EQ(palette.size(), 147u + 21u);  // the keywords and the app's own colours
}

// A name the palette does not hold (names are case-sensitive) draws opaque black.
TEST(ColorsRGB, UnknownNamesGiveOpaqueBlack) {
    ColorsRGB palette;
    for (const char* name : {"", "zelkpink", "ZELKpink ", "linkcolor1", "notacolour", "transparent"}) {
        EXPECT_FALSE(palette.has(name)) << name;
        EXPECT_EQ(palette.RGB(name), (Rgb{0, 0, 0, 1})) << name;
        EXPECT_EQ(palette.RGBdark(name), (Rgb{0, 0, 0, 1})) << name;
    }
}

// Content sync adds the colours of extra slots and links; a second write replaces the first, and a
// component out of range (or not a number) from the server is clamped instead of drawing garbage.
TEST(ColorsRGB, RunTimeEntriesAddReplaceAndClamp) {
    ColorsRGB palette;
    palette.set("actu2color", 12, 34, 56);
    expectNear(palette.RGB("actu2color"), 12 / 255.0, 34 / 255.0, 56 / 255.0, "added");
    palette.set("actu2color", 200, 100, 0);
    expectNear(palette.RGBdark("actu2color"), 200 / 255.0 * 0.75, 100 / 255.0 * 0.75, 0, "replaced");
    palette.set("linkcolor3", -20, 300, std::nan(""));
    EXPECT_EQ(*palette.find("linkcolor3"), (app::Rgb255{0, 255, 0}));
    EXPECT_EQ(palette.size(), 147u + 21u + 2u);
}

TEST(ColorsRGB, TheRunHasOnePaletteAndItConvertsToDisplayColours) {
    platform::HeadlessHost host;
    app::AppContext ctx(host.platform());
    ctx.palette.set("bp2color", 1, 2, 3);
    EXPECT_TRUE(ctx.palette.has("bp2color"));
    platform::Color c = app::toColor(ctx.palette.RGBdark("ZELKpink"));
    EXPECT_NEAR(c.r, 213 / 255.0 * 0.75, 1e-6);
    EXPECT_NEAR(c.b, 118 / 255.0 * 0.75, 1e-6);
    EXPECT_EQ(c.a, 1.0);
}

}  // namespace
