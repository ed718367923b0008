/*
 * Checks the geometry, colours and texts of the display objects built by the page frame and slider
 * card functions, without a screen. Each fixture test gets a headless host and an application
 * context made from it, builds one or more objects through `shell`, then reads their bounds, fill
 * and child texts back. Expected colours come from the application's own colour table, so the
 * tests follow a change in that table. The image fitting tests need neither host nor context: they
 * work on a bare rectangle and read its scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/colorsRGB.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/kit/PageFrame.h"
#include "shell/kit/SliderCards.h"

namespace {

using platform::Color;

// Takes the dark variant of a named colour through the same `toColor` conversion as the light ones
// further down, so both kinds compare in the same units.
Color dark(const char* name) {
    return app::toColor(app::ColorsRGB().RGBdark(name));
}

// Compares red, green and blue within a small tolerance; alpha is left out, so a wrong opacity
// does not fail here.
void expectColor(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-6);
    EXPECT_NEAR(got.g, want.g, 1e-6);
    EXPECT_NEAR(got.b, want.b, 1e-6);
}

// The texts of a group, in drawing order.
std::vector<platform::Text*> textsOf(const platform::Group& g) {
    // The pointers stay owned by the group, so they may be used only while the card or bar they
    // came from is alive.
    std::vector<platform::Text*> out;
    for (const auto& c : g.children())
        if (c->kind() == platform::DisplayObject::Kind::Text)
            out.push_back(static_cast<platform::Text*>(c.get()));
    return out;
}

// Gives each test a fresh context, so a setting changed in one test, such as the currency, does
// not reach the next.
class PageFrameTest : public ::testing::Test {
  protected:
    PageFrameTest() : ctx(host.platform()) {}
    // Declared before `ctx` because members are built in this order: the context needs the host's
    // platform at construction and is destroyed before it.
    platform::HeadlessHost host;
    app::AppContext ctx;
};

TEST_F(PageFrameTest, SmallBarShowsItsTextInCapitals) {
    auto bar = shell::createsmallbar(ctx, "été 2024");
    // Stops the test here if the bar has no text, since the lines below dereference it.
    ASSERT_TRUE(bar->texte);
    EXPECT_EQ(bar->texte->text(), "ÉTÉ 2024");
    const auto b = bar->bar->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, 0);
    EXPECT_DOUBLE_EQ(b.yMin, 0);
    EXPECT_DOUBLE_EQ(b.width(), ctx.globals.W);
    EXPECT_DOUBLE_EQ(b.height(), 20);
    expectColor(bar->bar->fill, dark("ZELKaubergine"));  // the setting secondarycolor
    const auto t = bar->texte->contentBounds();
    // The text starts 5 from the left edge and its centre lies at 10, half of the bar's height of
    // 20.
    EXPECT_NEAR(t.xMin, 5, 1e-9);
    EXPECT_NEAR((t.yMin + t.yMax) / 2, 10, 1e-9);
    EXPECT_EQ(bar->texte->options().font, platform::kSystemFontBold);
    EXPECT_EQ(bar->texte->options().fontSize, 10);
}

TEST_F(PageFrameTest, InsetBarHasNoTextField) {
    auto bar = shell::createsmallbarspe(ctx, "horaires", std::string("ZELKlightblue"));
    EXPECT_FALSE(bar->texte);
    const auto b = bar->bar->contentBounds();
    // The bar is inset by 4 on both sides, hence the width of W - 8; its text keeps the same
    // margin of 5 inside the bar and so starts at 4 + 5 = 9.
    EXPECT_DOUBLE_EQ(b.xMin, 4);
    EXPECT_DOUBLE_EQ(b.width(), ctx.globals.W - 8);
    expectColor(bar->bar->fill, dark("ZELKlightblue"));
    // This bar leaves `texte` unset, so its text can only be found by walking the children.
    auto texts = textsOf(*bar);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text(), "HORAIRES");
    EXPECT_NEAR(texts[0]->contentBounds().xMin, 9, 1e-9);
}

TEST_F(PageFrameTest, BackgroundAndBorderCoverTheirStrips) {
    auto bg = shell::createbackground(ctx);
    auto b = bg->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, 0);
    EXPECT_DOUBLE_EQ(b.yMin, 0);
    EXPECT_DOUBLE_EQ(b.xMax, ctx.globals.W);
    EXPECT_DOUBLE_EQ(b.yMax, ctx.globals.H);
    auto border = shell::createbordermenu(ctx);
    b = border->contentBounds();
    // The border lies wholly left of the origin, from -2 to 0, so it covers nothing of a page that
    // starts at 0.
    EXPECT_DOUBLE_EQ(b.xMin, -2);
    EXPECT_DOUBLE_EQ(b.xMax, 0);
    EXPECT_DOUBLE_EQ(b.yMax, ctx.globals.H);
    expectColor(border->fill, {1, 1, 1, 1});
}

struct FitCase {
    double w, h, maxW, maxH;
    bool upscale;
    double expectedScale;
};

class FitImageTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitImageTest, ScalesUniformly) {
    const auto& c = GetParam();
    platform::Rect r(c.w, c.h);
    // The scale is the smaller of maxW / w and maxH / h, which keeps the proportions. For 100 by
    // 10 in 40 by 40 that is min(0.4, 4) = 0.4. Without `upscale`, a factor above 1 is not
    // applied.
    shell::fitImage(r, c.maxW, c.maxH, c.upscale);
    EXPECT_DOUBLE_EQ(r.xScale, c.expectedScale);
    EXPECT_DOUBLE_EQ(r.yScale, c.expectedScale);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitImageTest,
                         ::testing::Values(FitCase{20, 10, 40, 40, false, 1},  // fits: left alone
                                           FitCase{20, 10, 40, 40, true, 2},   // doubled to 40 by 20
                                           FitCase{80, 40, 40, 40, false, 0.5},
                                           FitCase{40, 80, 40, 40, false, 0.5},  // height bound
                                           FitCase{100, 10, 40, 40, true, 0.4},  // width bound
                                           FitCase{0, 10, 40, 40, true, 1}));    // no size: alone

TEST(FitImage, AppliesOnTopOfThePresentScale) {
    platform::Rect r(80, 40);
    r.xScale = r.yScale = 2;  // shown 160 by 80; worked out from 80 by 40
    shell::fitImage(r, 40, 40, false);
    // The factor is min(40 / 80, 40 / 40) = 0.5, and 2 times 0.5 gives 1. Working from the shown
    // 160 by 80 would give 0.25 and a final scale of 0.5.
    EXPECT_DOUBLE_EQ(r.xScale, 1);
}

// Takes over the host and context of the page frame tests, under a suite name of its own.
class SliderCardTest : public PageFrameTest {};

TEST_F(SliderCardTest, DealCardStacksTitleMerchantAndDates) {
    auto card =
        shell::createvignbpforslide(ctx, {"-20% SUR TOUT", "BOULANGERIE", "05 mars 2024", "12 mars 2024"});
    auto texts = textsOf(*card);
    // Four strings give three texts, because the two dates share one text with a line feed between
    // them.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text(), "-20% SUR TOUT");
    EXPECT_EQ(texts[1]->text(), "BOULANGERIE");
    EXPECT_EQ(texts[2]->text(), "du 05 mars 2024\nau 12 mars 2024");
    const auto title = texts[0]->contentBounds();
    EXPECT_NEAR(title.xMin, 20, 1e-9);
    EXPECT_NEAR((title.yMin + title.yMax) / 2, 15, 1e-9);
    const auto merchant = texts[1]->contentBounds();
    // The merchant is placed from the title's bottom edge, not at a fixed height, so it moves down
    // when the title grows taller.
    EXPECT_NEAR((merchant.yMin + merchant.yMax) / 2, title.yMax + 8, 1e-9);
    // The tag is behind the title, 6 wider and 4 higher, centred on it, in the deals' colour.
    auto* tag = card->child(0).get();
    const auto t = tag->contentBounds();
    EXPECT_NEAR(t.width(), title.width() + 6, 1e-9);
    EXPECT_NEAR(t.height(), title.height() + 4, 1e-9);
    EXPECT_NEAR((t.xMin + t.xMax) / 2, (title.xMin + title.xMax) / 2, 1e-9);
    expectColor(tag->fill, app::toColor(app::ColorsRGB().RGB("ZELKgreen")));
}

TEST_F(SliderCardTest, ProductCardPriceLines) {
    // Must be set before the card is built, since the price texts are composed at that moment.
    ctx.options.catalog.devise = " &euro;";
    shell::ProductCard promo{"VELO", "CYCLES", "99.00", "", std::string("129.00"), "1"};
    auto card = shell::createvignprodforslide(ctx, promo);
    auto texts = textsOf(*card);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2]->text(), "99.00€");  // the currency through gsubs: trimmed, "&euro;" decoded
    EXPECT_EQ(texts[3]->text(), "129.00€");
    const auto price = texts[2]->contentBounds(), former = texts[3]->contentBounds();
    // A promoted card shows two prices: the current one centred at 53 and the former one above it
    // at 45.
    EXPECT_NEAR((price.yMin + price.yMax) / 2, 53, 1e-9);
    EXPECT_NEAR((former.yMin + former.yMax) / 2, 45, 1e-9);
    // Struck through over its whole width, at its centre.
    auto* strike = card->children().back().get();
    ASSERT_EQ(strike->kind(), platform::DisplayObject::Kind::Line);
    const auto s = strike->contentBounds();
    // The strike is held to a wider tolerance than the texts, 0.6 instead of 1e-9.
    EXPECT_NEAR(s.xMin, 20, 0.6);
    EXPECT_NEAR(s.xMax, former.xMax, 0.6);
    EXPECT_NEAR((s.yMin + s.yMax) / 2, 45, 0.6);
    expectColor(card->child(0)->fill, app::toColor(app::ColorsRGB().RGB("goldenrod")));

    // Not promoted: the price alone, at 47.
    auto plain =
        shell::createvignprodforslide(ctx, {"VELO", "CYCLES", "99.00", "dès ", std::string("129.00"), "0"});
    texts = textsOf(*plain);
    // The former price is passed here as well, but the last field "0" keeps it and its strike off
    // the card.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2]->text(), "dès 99.00€");
    EXPECT_NEAR((texts[2]->contentBounds().yMin + texts[2]->contentBounds().yMax) / 2, 47, 1e-9);

    // "0.00": no price line.
    auto free = shell::createvignprodforslide(ctx, {"VELO", "CYCLES", "0.00", "", std::nullopt, "0"});
    EXPECT_EQ(textsOf(*free).size(), 2u);
}

}  // namespace
