#pragma once

// Screenshot tests compare the frame with a reference image checked in under tests/references/,
// at scale 1 (one pixel per content unit), within a tolerance. The frame is also written, at the
// host's scale, under build/screenshots/ for a look.
//
// References are only ever written on request: with TAVELO_UPDATE_REFERENCES=1 in the environment
// every compared frame replaces its reference (look at the new pictures before committing them).
// Without it a missing reference is a failure, never a new file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessHost.h"

namespace testsupport {

// An area of the content, in content units.
struct ScreenArea {
    double x = 0, y = 0, width = 0, height = 0;
};

struct ScreenTolerance {
    int channel = 40;      // the largest difference of a colour or alpha channel (0..255) that still matches
    double share = 0.002;  // the share of the pixels that may differ by more
    // Areas left out of the comparison: what differs from run to run by design (a temporary path).
    std::vector<ScreenArea> ignored;
};

// `name` names the picture, with a folder if wanted ("menu/open-menu"): the reference is
// tests/references/<name>.png.
::testing::AssertionResult matchesReference(const platform::HeadlessHost& host, const std::string& name,
                                            ScreenTolerance tolerance = {});

}  // namespace testsupport
