/*
 * Checks the geometry and ownership rules of the display tree, and the measuring of text. The tree
 * tests insert objects into a Stage and compare contentBounds, which is in stage units with y
 * growing downwards, with a box worked out by hand. Objects are held by shared_ptr in the test as
 * well as in the tree, so they can still be questioned after removal. The text tests need no stage
 * and mostly compare sizes with each other, since exact glyph sizes depend on the font.
 */
#include <gtest/gtest.h>

#include "platform/display/Shapes.h"
#include "platform/display/Stage.h"
#include "platform/display/Text.h"

using namespace platform;

namespace {

::testing::AssertionResult near(const Bounds& b, double x0, double y0, double x1, double y1,
                                double eps = 1e-6) {
    // Edges are compared with a tolerance because a rotated box need not come out exact in
    // floating point.
    if (std::abs(b.xMin - x0) < eps && std::abs(b.yMin - y0) < eps && std::abs(b.xMax - x1) < eps &&
        std::abs(b.yMax - y1) < eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "bounds (" << b.xMin << "," << b.yMin << ")-(" << b.xMax << "," << b.yMax << ") expected ("
           << x0 << "," << y0 << ")-(" << x1 << "," << y1 << ")";
}

}  // namespace

TEST(ContentArea, FollowsTheAspectRatioRule) {
    // From 3:2 upwards the width stays 320 and the height is rounded up; squatter screens keep a
    // height of 480 and get a wider area instead.
    struct Case {
        int w, h;
        double cw, ch;
    } cases[] = {
        {1080, 1920, 320, 569},  // 16:9 phone: 320 x ceil(568.9)
        {640, 960, 320, 480},    // exactly 3:2
        {768, 1024, 360, 480},   // 4:3 tablet: ceil(480 / 1.333)
        {1440, 3120, 320, 694},  // 19.5:9
    };
    for (auto c : cases) {
        auto a = ContentArea::forScreen(c.w, c.h);
        EXPECT_EQ(a.width, c.cw) << c.w << "x" << c.h;
        EXPECT_EQ(a.height, c.ch) << c.w << "x" << c.h;
        // Rounding up must not push the area off the screen. For 1080x1920, a scale of 1080 / 320
        // = 3.375 would make 569 units 1920.4 pixels high, so the scale has to be the smaller 1920
        // / 569.
        EXPECT_LE(a.width * a.scale, c.w + 1e-9);
        EXPECT_LE(a.height * a.scale, c.h + 1e-9);
    }
}

// The anchor is the fraction of the box lying left of and above its position: with anchor 1,1 a
// 20x10 box at 100,50 starts at 100 - 20 = 80 and 50 - 10 = 40.
TEST(Display, AnchorsPlaceTheBox) {
    struct Case {
        double ax, ay;
        double x0, y0, x1, y1;
    } cases[] = {
        {0.5, 0.5, 90, 45, 110, 55},
        {0, 0, 100, 50, 120, 60},
        {1, 1, 80, 40, 100, 50},
        {0, 1, 100, 40, 120, 50},
    };
    for (auto c : cases) {
        Stage stage;
        auto r = std::make_shared<Rect>(20, 10);
        r->anchorX = c.ax;
        r->anchorY = c.ay;
        r->x = 100;
        r->y = 50;
        stage.insert(r);
        EXPECT_TRUE(near(r->contentBounds(), c.x0, c.y0, c.x1, c.y1)) << c.ax << "," << c.ay;
    }
}

TEST(Display, BoundsUnderGroupScaleAndRotation) {
    Stage stage;
    auto g = std::make_shared<Group>();
    g->x = 100;
    g->y = 100;
    g->xScale = 2;
    g->yScale = 2;
    stage.insert(g);
    auto r = std::make_shared<Rect>(10, 20);
    r->anchorX = 0;
    r->anchorY = 0;
    r->x = 5;
    g->insert(r);
    // The child's offset is scaled along with its size: left 100 + 2 * 5 = 110, right 110 + 2 * 10
    // = 130, bottom 100 + 2 * 20 = 140.
    EXPECT_TRUE(near(r->contentBounds(), 110, 100, 130, 140));
    // A group has no size of its own; its bounds are those of its child.
    EXPECT_TRUE(near(g->contentBounds(), 110, 100, 130, 140));

    // A quarter turn clockwise about the rect's own centre swaps its extents.
    auto s = std::make_shared<Rect>(40, 10);
    s->x = 50;
    s->y = 50;
    s->rotation = 90;
    stage.insert(s);
    EXPECT_TRUE(near(s->contentBounds(), 45, 30, 55, 70));
    // The way back undoes the turn: 19 units below the centre on the stage is 19 along the rect's
    // own x axis.
    auto back = s->contentToLocal(50, 69);
    EXPECT_NEAR(back.x, 19, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(Display, MirroredScaleKeepsBoundsPositive) {
    Stage stage;
    auto r = std::make_shared<Rect>(10, 10);
    r->anchorX = 0;
    r->x = 100;
    r->y = 0;
    r->xScale = -1;
    stage.insert(r);
    // The box runs left from its anchor, from 100 to 90, so the edges must be sorted again after
    // scaling. The untouched vertical anchor of 0.5 gives -5 to 5.
    EXPECT_TRUE(near(r->contentBounds(), 90, -5, 100, 5));
}

TEST(Display, RemovalFinalisesTheSubtreeOnce) {
    Stage stage;
    auto g = std::make_shared<Group>();
    auto child = std::make_shared<Rect>(1, 1);
    g->insert(child);
    stage.insert(g);
    int finalised = 0;
    child->addFinalizeListener([&] { ++finalised; });
    // The shared_ptr keeps the child in memory, yet its watch must end once an ancestor is
    // removed.
    Watch w = child->watch();
    g->removeSelf();
    EXPECT_FALSE(w.alive());
    EXPECT_TRUE(child->isRemoved());
    EXPECT_EQ(g->parent(), nullptr);
    // A second removal does nothing, so the finalize listener has run once.
    g->removeSelf();
    EXPECT_EQ(finalised, 1);
    EXPECT_EQ(stage.numChildren(), 0u);
}

TEST(Display, InsertMovesBetweenParentsAndToFrontReorders) {
    Stage stage;
    auto a = std::make_shared<Group>(), b = std::make_shared<Group>();
    stage.insert(a);
    stage.insert(b);
    auto r = std::make_shared<Rect>(1, 1);
    a->insert(r);
    // Inserting into a new parent takes the object out of the old one first; it is never in both.
    b->insert(r);
    EXPECT_EQ(a->numChildren(), 0u);
    EXPECT_EQ(r->parent(), b.get());
    a->toFront();
    // The last child is the one in front: the order a, b has become b, a.
    EXPECT_EQ(stage.child(1).get(), a.get());
    stage.insert(0, b);
    EXPECT_EQ(stage.child(0).get(), b.get());
}

TEST(Text, WrappedTextIsTallerThanOneLine) {
    Text one(TextOptions{"Bons Plans", kSystemFont, 12});
    Text wrapped(
        TextOptions{"Bons Plans de la semaine chez les commerçants du centre-ville", kSystemFont, 12, 100});
    EXPECT_GT(one.width(), 20);
    EXPECT_LT(one.width(), 100);
    EXPECT_GT(one.height(), 12);
    EXPECT_EQ(one.lineCount(), 1);
    // With a wrap width the text reports that width, not the length of its longest line.
    EXPECT_DOUBLE_EQ(wrapped.width(), 100);
    EXPECT_GE(wrapped.lineCount(), 3);
    EXPECT_GT(wrapped.height(), 2.5 * one.height());
}

TEST(Text, MeasureFollowsChangesAndLineBreaks) {
    Text t(TextOptions{"ab", kSystemFont, 10});
    double w = t.width(), h = t.height();
    t.setText("abababab");
    EXPECT_GT(t.width(), 3 * w);
    t.setText("ab\nab");
    EXPECT_EQ(t.lineCount(), 2);
    EXPECT_GT(t.height(), 1.8 * h);
    t.setFontSize(20);
    // Two lines at twice the size come to about four times the first height; 3.5 leaves room for
    // font rounding.
    EXPECT_GT(t.height(), 3.5 * h);
    // The last option caps the number of lines: four are given, two are kept.
    Text limited(TextOptions{"a\nb\nc\nd", kSystemFont, 10, 0, 0, TextAlign::Left, 2});
    EXPECT_EQ(limited.lineCount(), 2);
}
