// What lies beneath: a frame of a pulsing badge starts from the pixels kept beneath it, as long as
// nothing drawn before it changed there; what an opaque page over the whole frame hides is not
// looked at until it shows again. Every kind of change beneath (or not beneath) leaves the frame the
// one a whole repaint of the stage gives.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Renderer.h"
#include "tests/support/StageBox.h"
#include "tests/support/TestImages.h"

using namespace platform;

namespace {

constexpr double kScale = 2;

int differingPixels(const render::FrameRenderer& renderer, const Stage& stage) {
    const QImage whole = render::renderFrame(stage, kScale);
    const QImage& kept = renderer.frame();
    if (whole.size() != kept.size()) return -1;
    int differ = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) differ += whole.pixel(x, y) != kept.pixel(x, y);
    return differ;
}

using testsupport::box;

std::string iconFile(const char* name = "pulse-beneath-icon.png", int seed = 0) {
    QImage img(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.setPixel(x, y, qRgba((x * 4 + seed) % 256, y * 4, (x ^ y) * 4, 128 + x));
    const std::string path = testsupport::scratchDir() + "/" + name;
    img.save(QString::fromStdString(path), "PNG");
    return path;
}
constexpr const char* kMenuIcon = "hidden-menu-icon.png";

// A home tile as the home screen draws it, over a menu that an opaque page hides: the tile's
// square, its icon and a mark beside the badge in the tile, the badge (a masked square and a
// count, scaled as an image), and a dot drawn above the badge.
struct BadgeOnATile {
    Stage stage{ContentArea::forScreen(640, 960)};
    std::shared_ptr<Group> menu;
    std::shared_ptr<Rect> menuRow, page, square, mark, dot;
    std::shared_ptr<Image> icon;
    std::shared_ptr<Group> tile, badge;
    std::shared_ptr<Text> count;

    BadgeOnATile() {
        stage.background = Color::grey(0.2);
        menu = std::make_shared<Group>();
        stage.insert(menu);
        menuRow = box(*menu, 0, 40, 320, 60, Color::rgb(0.3, 0.3, 0.5));
        if (auto menuIcon = Image::load(iconFile(kMenuIcon), 40, 40)) {
            menuIcon->x = 60;
            menuIcon->y = 70;
            menu->insert(menuIcon);
        }
        page = box(stage, 0, 0, 320, 480, Color::grey(0.95));
        tile = std::make_shared<Group>();
        tile->x = 100.4;
        tile->y = 90.2;
        stage.insert(tile);
        square = std::make_shared<Rect>(101, 101);
        square->fill = Color::rgb(0.8, 0.2, 0.4, 0.95);
        tile->insert(square);
        icon = Image::load(iconFile(), 60, 60);
        if (icon) {
            icon->x = 10;
            tile->insert(icon);
        }
        mark = box(*tile, 20, -45, 20, 20, Color::rgb(0.1, 0.6, 0.2, 0.7));
        badge = std::make_shared<Group>();
        badge->x = 32;
        badge->y = -32;
        badge->scalesAsImage = true;
        auto disc = std::make_shared<RoundedRect>(28, 28, 9);
        disc->fill = Color::grey(1, 0.4);
        badge->insert(disc);
        count = std::make_shared<Text>(TextOptions{"3", kSystemFontBold, 12});
        badge->insert(count);
        tile->insert(badge);
        dot = std::make_shared<Rect>(4, 4);
        dot->x = 32;
        dot->y = -32;
        dot->fill = Color::rgb(0.9, 0.1, 0.1);
        tile->insert(dot);
    }
    void pulse(double scale) { badge->xScale = badge->yScale = scale; }
};

struct BeneathCase {
    const char* name;
    std::function<void(BadgeOnATile&)> change;
    bool keptBeneath;  // the frame starts from the pixels kept beneath the badge
};

class APulseFrame : public ::testing::TestWithParam<BeneathCase> {};

}  // namespace

TEST_P(APulseFrame, StartsFromWhatLiesBeneathOnlyWhileThatStays) {
    BadgeOnATile s;
    ASSERT_TRUE(s.icon);
    render::FrameRenderer renderer;
    const auto& stats = renderer.stats();
    renderer.update(s.stage, kScale);
    for (double scale : {0.95, 0.9}) {
        s.pulse(scale);
        renderer.update(s.stage, kScale);
    }
    ASSERT_EQ(stats.backdropsReused, 2);
    ASSERT_EQ(differingPixels(renderer, s.stage), 0);

    GetParam().change(s);
    s.pulse(0.85);
    ASSERT_FALSE(renderer.update(s.stage, kScale).empty());
    EXPECT_EQ(stats.backdropsReused, GetParam().keptBeneath ? 3 : 2);
    EXPECT_EQ(differingPixels(renderer, s.stage), 0);
    // The next frames of the pulse start from what lies beneath it now.
    for (double scale : {0.8, 0.75}) {
        s.pulse(scale);
        renderer.update(s.stage, kScale);
        EXPECT_EQ(differingPixels(renderer, s.stage), 0) << "at " << scale;
    }
    EXPECT_GT(stats.backdropsReused, GetParam().keptBeneath ? 3 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, APulseFrame,
    ::testing::Values(
        BeneathCase{"nothingElse", [](BadgeOnATile&) {}, true},
        BeneathCase{"theTileRecoloured", [](BadgeOnATile& s) { s.square->fill = Color::rgb(0.2, 0.2, 0.9); },
                    false},
        BeneathCase{"theTileFading", [](BadgeOnATile& s) { s.square->alpha = 0.5; }, false},
        BeneathCase{"theIconMoved", [](BadgeOnATile& s) { s.icon->x += 31.5; }, false},
        BeneathCase{"theIconTinted", [](BadgeOnATile& s) { s.icon->tint = Color::rgb(1, 0.5, 0.5); }, false},
        BeneathCase{"theMarkBesideItRemoved", [](BadgeOnATile& s) { s.mark->removeSelf(); }, false},
        BeneathCase{"theMarkBesideItHidden", [](BadgeOnATile& s) { s.mark->isVisible = false; }, false},
        BeneathCase{"theMarkBroughtAboveIt", [](BadgeOnATile& s) { s.mark->toFront(); }, false},
        BeneathCase{"aMarkInsertedBeneath",
                    [](BadgeOnATile& s) {
                        auto r = std::make_shared<Rect>(10, 10);
                        r->x = 30;
                        r->y = -30;
                        r->fill = Color::rgb(0, 0, 0);
                        s.tile->insert(1, r);
                    },
                    false},
        BeneathCase{"theTileMoved", [](BadgeOnATile& s) { s.tile->x += 2; }, false},
        BeneathCase{"movedPastWhatWasKept", [](BadgeOnATile& s) { s.badge->x += 3; }, false},
        BeneathCase{"theMenuUnderThePageChanged",
                    [](BadgeOnATile& s) { s.menuRow->fill = Color::rgb(0.9, 0.9, 0.1); }, true},
        BeneathCase{"theBackgroundUnderThePage",
                    [](BadgeOnATile& s) { s.stage.background = Color::grey(0.5); }, true},
        BeneathCase{"theDotAboveItRecoloured",
                    [](BadgeOnATile& s) { s.dot->fill = Color::rgb(0.1, 0.1, 0.9); }, true},
        // With nothing over it, the badge is drawn in place in the frame.
        BeneathCase{"theDotAboveItRemoved", [](BadgeOnATile& s) { s.dot->removeSelf(); }, false},
        BeneathCase{"itsCountChanged", [](BadgeOnATile& s) { s.count->setText("4"); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Hidden and shown again, or with the renderer invalidated, the badge's frame is drawn from the
// bottom once before anything beneath it is kept again.
TEST(APulseFrame, ForgetsWhatLayBeneathOnceHiddenOrInvalidated) {
    BadgeOnATile s;
    render::FrameRenderer renderer;
    const auto& stats = renderer.stats();
    renderer.update(s.stage, kScale);
    s.pulse(0.9);
    renderer.update(s.stage, kScale);
    ASSERT_EQ(stats.backdropsReused, 1);
    s.badge->isVisible = false;
    s.square->fill = Color::rgb(0.1, 0.9, 0.9);
    renderer.update(s.stage, kScale);
    s.badge->isVisible = true;
    s.pulse(0.85);
    renderer.update(s.stage, kScale);
    EXPECT_EQ(stats.backdropsReused, 1);
    EXPECT_EQ(differingPixels(renderer, s.stage), 0);

    renderer.invalidate();
    s.menuRow->fill = Color::rgb(0.5, 0.1, 0.1);
    s.square->fill = Color::rgb(0.9, 0.9, 0.1);
    renderer.update(s.stage, kScale);
    EXPECT_EQ(differingPixels(renderer, s.stage), 0);
    s.pulse(0.8);
    renderer.update(s.stage, kScale);
    EXPECT_EQ(stats.backdropsReused, 2);
    EXPECT_EQ(differingPixels(renderer, s.stage), 0);
}

namespace {

struct RepeatCase {
    const char* name;
    std::function<void(BadgeOnATile&, render::FrameRenderer&)> change;
    bool keptAsDrawn;  // the next frame at a scale drawn before still copies the badge as drawn then
};

class APulseBeatAfterBeat : public ::testing::TestWithParam<RepeatCase> {};

}  // namespace

// A pulse comes back to the scales it was drawn at: a frame at one of them copies the badge as it
// was drawn there over what lies beneath, and only while nothing in it, beneath it or above it
// changed and it stands where and as opaque as it stood then. Every frame is the one a whole repaint
// gives.
TEST_P(APulseBeatAfterBeat, CopiesTheBadgeAsDrawnOnlyWhileNothingChanged) {
    BadgeOnATile s;
    s.dot->removeSelf();  // nothing above the badge
    render::FrameRenderer renderer;
    const auto& stats = renderer.stats();
    renderer.update(s.stage, kScale);
    const double beat[] = {0.95, 0.9, 0.85, 0.8, 0.85, 0.9, 0.95, 1.0};
    const auto pulseOnce = [&] {
        for (double scale : beat) {
            s.pulse(scale);
            renderer.update(s.stage, kScale);
            ASSERT_EQ(differingPixels(renderer, s.stage), 0) << "at " << scale;
        }
    };
    pulseOnce();
    pulseOnce();
    ASSERT_GE(stats.pulsesReused, 8);

    GetParam().change(s, renderer);
    const int64_t reused = stats.pulsesReused;
    s.pulse(beat[0]);
    renderer.update(s.stage, kScale);
    EXPECT_EQ(differingPixels(renderer, s.stage), 0);
    EXPECT_EQ(stats.pulsesReused - reused, GetParam().keptAsDrawn ? 1 : 0);
    pulseOnce();
    pulseOnce();
}

INSTANTIATE_TEST_SUITE_P(
    Table, APulseBeatAfterBeat,
    ::testing::Values(
        RepeatCase{"nothingElse", [](BadgeOnATile&, render::FrameRenderer&) {}, true},
        RepeatCase{
            "theMenuUnderThePageChanged",
            [](BadgeOnATile& s, render::FrameRenderer&) { s.menuRow->fill = Color::rgb(0.9, 0.9, 0.1); },
            true},
        RepeatCase{"itsCountChanged", [](BadgeOnATile& s, render::FrameRenderer&) { s.count->setText("4"); },
                   false},
        RepeatCase{"itsDiscRecoloured",
                   [](BadgeOnATile& s, render::FrameRenderer&) {
                       static_cast<RoundedRect&>(*s.badge->child(0)).fill = Color::rgb(0.1, 0.2, 0.9, 0.6);
                   },
                   false},
        RepeatCase{
            "theTileRecolouredBeneath",
            [](BadgeOnATile& s, render::FrameRenderer&) { s.square->fill = Color::rgb(0.2, 0.2, 0.9); },
            false},
        RepeatCase{"theIconBeneathMoved", [](BadgeOnATile& s, render::FrameRenderer&) { s.icon->x += 31.5; },
                   false},
        RepeatCase{"theTileFaded", [](BadgeOnATile& s, render::FrameRenderer&) { s.tile->alpha = 0.6; },
                   false},
        RepeatCase{"theBadgeFaded", [](BadgeOnATile& s, render::FrameRenderer&) { s.badge->alpha = 0.7; },
                   false},
        RepeatCase{"theTileMovedByWholePixels",
                   [](BadgeOnATile& s, render::FrameRenderer&) { s.tile->x += 3; }, false},
        RepeatCase{"aMarkBroughtAboveIt", [](BadgeOnATile& s, render::FrameRenderer&) { s.mark->toFront(); },
                   false},
        RepeatCase{"hiddenForAFrame",
                   [](BadgeOnATile& s, render::FrameRenderer& renderer) {
                       s.badge->isVisible = false;
                       renderer.update(s.stage, kScale);
                       s.badge->isVisible = true;
                   },
                   false},
        RepeatCase{"theRendererInvalidated",
                   [](BadgeOnATile&, render::FrameRenderer& renderer) { renderer.invalidate(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Past the number of places kept, the oldest give way: a pulse that came to many other scales
// (a badge that scales on its own as it pulses) is kept again at its beat's scales.
TEST(APulseBeatAfterBeat, KeepsTheLatestPlacesOnceItCameToMany) {
    BadgeOnATile s;
    s.dot->removeSelf();
    render::FrameRenderer renderer;
    const auto& stats = renderer.stats();
    renderer.update(s.stage, kScale);
    const auto pulseThrough = [&](const std::vector<double>& scales) {
        for (double scale : scales) {
            s.pulse(scale);
            renderer.update(s.stage, kScale);
            ASSERT_EQ(differingPixels(renderer, s.stage), 0) << "at " << scale;
        }
    };
    std::vector<double> many;
    for (int k = 0; k < 100; ++k) many.push_back(0.8 + 0.002 * k);
    const std::vector<double> beat = {0.97, 0.93, 0.89, 0.85, 0.89, 0.93, 0.97, 1.0};
    pulseThrough(many);
    pulseThrough(beat);
    const int64_t reused = stats.pulsesReused;
    pulseThrough(beat);
    EXPECT_EQ(stats.pulsesReused - reused, static_cast<int64_t>(beat.size()));
}

namespace {

struct HiddenCase {
    const char* name;
    std::function<void(BadgeOnATile&)> change;
};

class WhatThePageHides : public ::testing::TestWithParam<HiddenCase> {};

}  // namespace

// Changed while the page hides it, the menu paints nothing; once the page slides aside, it is drawn
// as it is then.
TEST_P(WhatThePageHides, ShowsAsItIsOnceThePageMoves) {
    BadgeOnATile s;
    render::FrameRenderer renderer;
    // The menu is drawn once (its pictures kept as drawn), then hidden by the page.
    s.page->x = 240;
    renderer.update(s.stage, kScale);
    s.page->x = 0;
    renderer.update(s.stage, kScale);
    ASSERT_TRUE(renderer.update(s.stage, kScale).empty());
    const QImage before = renderer.frame().copy();
    GetParam().change(s);
    EXPECT_TRUE(renderer.update(s.stage, kScale).empty());
    EXPECT_TRUE(renderer.update(s.stage, kScale).empty());
    EXPECT_EQ(renderer.frame(), before);
    s.page->x = 240;
    s.tile->x += 240;
    renderer.update(s.stage, kScale);
    EXPECT_EQ(differingPixels(renderer, s.stage), 0);
    s.page->x = 0;
    s.tile->x -= 240;
    renderer.update(s.stage, kScale);
    EXPECT_EQ(differingPixels(renderer, s.stage), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WhatThePageHides,
    ::testing::Values(
        HiddenCase{"aRowRecoloured", [](BadgeOnATile& s) { s.menuRow->fill = Color::rgb(0.9, 0.5, 0.1); }},
        HiddenCase{"aRowMoved", [](BadgeOnATile& s) { s.menuRow->y = 200; }},
        HiddenCase{"aRowRemoved", [](BadgeOnATile& s) { s.menuRow->removeSelf(); }},
        HiddenCase{"aRowAdded",
                   [](BadgeOnATile& s) { box(*s.menu, 10, 300, 200, 40, Color::rgb(0.1, 0.8, 0.3)); }},
        HiddenCase{"theMenuHidden", [](BadgeOnATile& s) { s.menu->isVisible = false; }},
        HiddenCase{"anIconFileRewritten", [](BadgeOnATile&) { iconFile(kMenuIcon, 120); }},
        HiddenCase{"aGroupOfRowsAdded",
                   [](BadgeOnATile& s) {
                       auto more = std::make_shared<Group>();
                       more->y = 120;
                       box(*more, 0, 0, 320, 30, Color::rgb(0.6, 0.1, 0.6));
                       box(*more, 0, 40, 320, 30, Color::rgb(0.1, 0.1, 0.6));
                       s.menu->insert(more);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A page that is no longer opaque, or no longer over the whole frame, shows the menu's changes at
// once.
TEST(WhatThePageHides, ShowsAtOnceWhenThePageStopsHidingIt) {
    for (auto uncover : std::vector<std::function<void(BadgeOnATile&)>>{
             [](BadgeOnATile& s) { s.page->alpha = 0.9; }, [](BadgeOnATile& s) { s.page->fill.a = 0.8; },
             [](BadgeOnATile& s) { s.page->setSize(320, 300); },
             [](BadgeOnATile& s) { s.page->isVisible = false; },
             [](BadgeOnATile& s) { s.page->removeSelf(); }}) {
        BadgeOnATile s;
        render::FrameRenderer renderer;
        renderer.update(s.stage, kScale);
        renderer.update(s.stage, kScale);
        s.menuRow->fill = Color::rgb(0.9, 0.5, 0.1);
        uncover(s);
        renderer.update(s.stage, kScale);
        EXPECT_EQ(differingPixels(renderer, s.stage), 0);
        // And what changes beneath it later shows as it changes.
        s.menuRow->y += 13;
        renderer.update(s.stage, kScale);
        EXPECT_EQ(differingPixels(renderer, s.stage), 0);
    }
}

// Several badges pulse in one frame, in tiles placed apart (faded, scaled, one in a clipping
// container, one beneath a dot, so drawn through the scratch image): those drawn in place share
// the frame's painter, and each comes out as in a whole repaint, whichever was drawn before it.
TEST(APulseFrame, OfManyBadgesLeavesEachAsAWholeRepaintDoes) {
    Stage stage{ContentArea::forScreen(640, 960)};
    box(stage, 0, 0, 320, 480, Color::grey(0.95));
    auto clip = std::make_shared<Container>(300, 460);
    clip->x = 160;
    clip->y = 240;
    std::vector<std::shared_ptr<Group>> badges;
    for (int i = 0; i < 4; ++i) {
        auto tile = std::make_shared<Group>();
        tile->x = 60.3 + 100 * (i % 3);
        tile->y = 80.6 + 150 * (i / 3);
        tile->alpha = 1 - 0.2 * i;
        tile->xScale = tile->yScale = 1 + 0.1 * i;
        if (i == 2) {
            tile->x -= clip->x;
            tile->y -= clip->y;
            clip->insert(tile);
            stage.insert(clip);
        } else {
            stage.insert(tile);
        }
        auto square = std::make_shared<Rect>(80, 80);
        square->fill = Color::rgb(0.2 * i, 0.5, 0.7, 0.9);
        tile->insert(square);
        auto badge = std::make_shared<Group>();
        badge->x = 30;
        badge->y = -30;
        badge->alpha = 0.9;
        badge->scalesAsImage = true;
        auto disc = std::make_shared<RoundedRect>(26, 26, 8);
        disc->fill = Color::rgb(0.9, 0.1 * i, 0.1, 0.8);
        badge->insert(disc);
        badge->insert(std::make_shared<Text>(TextOptions{std::to_string(i + 1), kSystemFontBold, 12}));
        tile->insert(badge);
        badges.push_back(badge);
        if (i == 3) box(*tile, 28, -32, 4, 4, Color::rgb(0.1, 0.1, 0.9));
    }
    render::FrameRenderer renderer;
    const auto& stats = renderer.stats();
    renderer.update(stage, kScale);
    int64_t reused = 0;
    for (double scale : {0.95, 0.9, 0.85, 0.9, 1.0}) {
        for (auto& b : badges) b->xScale = b->yScale = scale;
        renderer.update(stage, kScale);
        EXPECT_EQ(differingPixels(renderer, stage), 0) << "at " << scale;
        EXPECT_GE(stats.backdropsReused - reused, 3) << "at " << scale;
        reused = stats.backdropsReused;
    }
}

// A group's place and opacity hold for its children alone: what comes after it is drawn where, and
// as opaque as, it would be without the group.
TEST(APulseFrame, GroupsLeaveThePainterToWhatFollowsAsTheyFoundIt) {
    Stage stage{ContentArea::forScreen(640, 960)};
    stage.background = Color::grey(0);
    auto faded = std::make_shared<Group>();
    faded->x = 100;
    faded->y = 50;
    faded->alpha = 0.5;
    faded->xScale = 2;
    stage.insert(faded);
    box(*faded, 0, 0, 20, 20, Color::rgb(1, 0, 0));
    box(stage, 0, 0, 20, 20, Color::rgb(0, 1, 0));
    const QImage frame = render::renderFrame(stage, kScale);
    EXPECT_EQ(frame.pixel(20, 20), qRgb(0, 255, 0));
    EXPECT_EQ(frame.pixel(41, 41), qRgb(0, 0, 0));
    const QRgb red = frame.pixel(2 * 110, 2 * 60);
    EXPECT_NEAR(qRed(red), 128, 1);
    EXPECT_NEAR(qRed(frame.pixel(2 * 135, 2 * 60)), 128, 1) << "the group's scale of 2 holds within it";
    EXPECT_EQ(frame.pixel(2 * 145, 2 * 60), qRgb(0, 0, 0));
}
