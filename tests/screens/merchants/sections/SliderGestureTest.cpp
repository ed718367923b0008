// The sliders' finger rules as pure functions: where a release sends the strip, and who holds the
// touch as it moves.
#include <gtest/gtest.h>

#include "screens/merchants/sections/SliderGesture.h"

namespace {

using screens::merchants::SliderGeometry;
using screens::merchants::SliderGesture;
using Holder = SliderGesture::Holder;

TEST(SliderGesture, TheReleaseTable) {
    const double p = 300;
    struct Case {
        const char* name;
        std::size_t cards;
        double start, now, target;
    };
    // Strip positions go down as the strip moves left: 0 shows the first card, -300 the second.
    // From the fourth card, -900 to -951 is 51 points and lands on -1200, while 50 points return
    // to the start. The last row begins at 5, right of the first card, and goes back to 5 although
    // it moves 105 points left.
    const Case cases[] = {
        {"one card, swiped left: back", 1, 0, -120, 0},
        {"two cards, left from the first: the second", 2, 0, -60, -p},
        {"two cards, left from the second: stays", 2, -p, -p - 120, -p},
        {"five, from the fourth: the fifth", 5, -3 * p, -3 * p - 51, -4 * p},
        {"five, from the fifth: stays", 5, -4 * p, -4 * p - 200, -4 * p},
        {"50 exactly is no swipe", 5, 0, -50, 0},
        {"right from the third: the second", 5, -2 * p, -2 * p + 60, -p},
        {"right near the start: the first", 5, -8, 100, 0},
        {"right from the first: the first", 5, 0, 80, 0},
        {"a strip pulled right of its start, swiped left", 3, 5, -100, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(screens::merchants::swipeTarget({p, c.cards}, c.start, c.now), c.target);
    }
}

TEST(SliderGesture, TheCardKeepsTheTouchUntilFiveSidewaysThenTheSliderUntilFiftyVertical) {
    const SliderGeometry g{300, 3};
    SliderGesture onCard(g);
    onCard.began(-300, true);
    // Five points sideways are still the card's, however far the finger goes vertically.
    EXPECT_FALSE(onCard.moved(5, 200).stripX) << "vertical movement leaves it with the card";
    EXPECT_EQ(onCard.holder(), Holder::Card);
    EXPECT_TRUE(onCard.ended(5, false).openCard);

    SliderGesture handed(g);
    handed.began(-300, true);
    // The sixth point hands the touch to the slider, and the strip follows by the whole movement:
    // -300 - 6 = -306.
    const auto follow = handed.moved(-6, 0);
    EXPECT_EQ(handed.holder(), Holder::Slider);
    EXPECT_EQ(follow.stripX, -306);
    EXPECT_FALSE(handed.moved(-6, 50).handToPage);
    // The vertical distance counts in both directions: 50 down keeps the slider, 51 up passes the
    // touch to the page.
    const auto toPage = handed.moved(-6, -51);
    EXPECT_TRUE(toPage.handToPage);
    EXPECT_EQ(toPage.stripX, -300) << "back on its card";
    EXPECT_EQ(toPage.time, screens::merchants::kReturnTime);
    EXPECT_EQ(handed.holder(), Holder::Page);
    // Once the page holds the touch, its end must neither open the card nor move the strip again.
    const auto after = handed.ended(-6, true);
    EXPECT_FALSE(after.openCard);
    EXPECT_FALSE(after.stripX);

    SliderGesture cancelled(g);
    cancelled.began(0, true);
    EXPECT_FALSE(cancelled.ended(0, true).openCard) << "a cancelled touch opens nothing";

    SliderGesture between(g);
    // Starting off a card gives the slider the touch from the beginning, so no sideways threshold
    // applies and no card can open.
    between.began(0, false);
    EXPECT_EQ(between.holder(), Holder::Slider);
    const auto released = between.ended(-120, false);
    EXPECT_FALSE(released.openCard);
    EXPECT_EQ(released.stripX, -300);
    EXPECT_EQ(released.time, screens::merchants::kSwipeTime);
}

}  // namespace
