// The colour components of the options reply: numbers out of 0..255 are clamped (a double beyond
// the range of int has no int value, so converting it unchecked is undefined), and what is not a
// finite number reads as 0.
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "app/AppOptions.h"
#include "app/ColorComponent.h"
#include "tests/unit/app/StartupHarness.h"

namespace {

TEST(ColorComponent, ClampsToTheScaleAndReadsNonNumbersAsZero) {
    struct Case {
        const char* color;  // the reply's colour object, as text
        int r;
    };
    const Case cases[] = {
        {R"({"r":12})", 12},     {R"({"r":12.9})", 12}, {R"({"r":255})", 255},
        {R"({"r":1e300})", 255}, {R"({"r":3e9})", 255}, {R"({"r":-3e9})", 0},
        {R"({"r":256})", 255},   {R"({"r":-5})", 0},    {R"({"r":"12"})", 0},
        {R"({"r":null})", 0},    {R"({"g":12})", 0},    {R"({"r":18446744073709551615})", 255},
    };
    for (const auto& c : cases) {
        const auto color = platform::parseJson(c.color);
        ASSERT_TRUE(color.ok) << c.color;
        EXPECT_EQ(app::colorComponent(&color.value, "r"), c.r) << c.color;
    }
    EXPECT_EQ(app::colorComponent(nullptr, "r"), 0);
    // The reader refuses numbers beyond a double; a value built in memory may still be infinite.
    for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        const platform::Json color = {{"r", v}};
        EXPECT_EQ(app::colorComponent(&color, "r"), 0) << v;
    }
}

TEST(ColorComponent, AnExtraSlotAndAHomeOptionTakeClampedColours) {
    StartupHarness app;
    replies::Json reply = replies::options();
    replies::Json slot = replies::slotOn("Actus bis", "actu2");
    slot["color"] = platform::parseJson(R"({"r":1e300,"g":3e9,"b":-7})").value;
    reply["actu"] = {{"actuBis", slot}};
    replies::Json link = replies::slotOn("Marché", "link0");
    link["actu"] = "linkoption";
    link["color"] = platform::parseJson(R"({"r":-1e300,"g":128.5,"b":300})").value;
    reply["accueilOptions"] = replies::Json::array({link});
    app::handleAppOptions(app.ctx, replies::text(reply));

    const app::SlotInfo& info = app.ctx.slots.find(app::SlotKind::News, 2)->infosbtn;
    EXPECT_EQ((std::array{info.colorr, info.colorg, info.colorb}), (std::array{255, 255, 0}));
    EXPECT_EQ(app.ctx.palette.find("actu2color"), (app::Rgb255{255, 255, 0}));
    const app::SlotInfo& option = app.ctx.options.linkinfosbtn.at("link0");
    EXPECT_EQ((std::array{option.colorr, option.colorg, option.colorb}), (std::array{0, 128, 255}));
}

}  // namespace
