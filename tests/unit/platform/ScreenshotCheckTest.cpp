// The screenshot comparison: the same frame matches its reference, a frame that differs beyond the
// tolerance does not, and a missing reference is a failure, not a new file.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/display/Shapes.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/support/ScreenshotCheck.h"

namespace {

using platform::Color;

// A grey page with a red square at (x, y).
void draw(platform::HeadlessHost& host, double x, double y, Color square = Color::rgb255(220, 30, 30)) {
    auto page = std::make_shared<platform::Rect>(host.stage.viewableWidth(), host.stage.viewableHeight());
    page->anchorX = page->anchorY = 0;
    page->fill = Color::grey(0.9);
    host.stage.insert(page);
    auto box = std::make_shared<platform::Rect>(60, 60);
    box->x = x;
    box->y = y;
    box->fill = square;
    host.stage.insert(box);
    host.advance(20);
}

TEST(ScreenshotCheck, AFrameMatchesItsReferenceWithinTheToleranceOnly) {
    struct Case {
        const char* what;
        double x, y;
        Color square;
        bool matches;
    };
    const Case cases[] = {Case{"the same frame", 100, 200, Color::rgb255(220, 30, 30), true},
                          Case{"a slightly other red", 100, 200, Color::rgb255(230, 40, 30), true},
                          Case{"the square moved by 10", 110, 200, Color::rgb255(220, 30, 30), false},
                          Case{"the square blue", 100, 200, Color::rgb255(30, 30, 220), false}};
    // Writing the references, only the first frame is the reference.
    const std::size_t count = std::getenv("TAVELO_UPDATE_REFERENCES") ? 1 : std::size(cases);
    for (std::size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        platform::HeadlessHost host;
        draw(host, c.x, c.y, c.square);
        EXPECT_EQ(static_cast<bool>(testsupport::matchesReference(host, "support/red-square")), c.matches);
    }
}

TEST(ScreenshotCheck, AMissingReferenceFailsAndIsNotWritten) {
    if (std::getenv("TAVELO_UPDATE_REFERENCES")) GTEST_SKIP() << "references are being written";
    platform::HeadlessHost host;
    draw(host, 100, 200);
    EXPECT_FALSE(testsupport::matchesReference(host, "support/no-such-picture"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(TAVELO_SOURCE_DIR) / "tests" / "references" /
                                         "support" / "no-such-picture.png"));
}

}  // namespace
