// The kept probes of image files: a picture loaded again is the file as it is now.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "tests/unit/platform/PictureFolder.h"

using namespace platform;

namespace {

using ImageProbes = PictureFolder;

TEST_F(ImageProbes, ALoadSeesTheFileAsItIsNow) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> change;
        std::string resolved;  // the file name drawn after the change, "" when none
        double width = 0, height = 0;
    };
    const std::vector<Case> cases = {
        {"unchanged", [](const TempFolder&) {}, "pic.png", 40, 20},
        {"rewritten at another size", [](const TempFolder& f) { writePicture(f / "pic.png", 30, 60); },
         "pic.png", 30, 60},
        // At scale 2 the "@2x" file is drawn, at half its pixels.
        {"a @2x variant added", [](const TempFolder& f) { writePicture(f / "pic@2x.png", 100, 50); },
         "pic@2x.png", 50, 25},
        {"removed", [](const TempFolder& f) { std::filesystem::remove(f / "pic.png"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        writePicture(folder / "pic.png", 40, 20);
        const std::string path = folder / "pic.png";
        auto first = Image::load(path);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->naturalWidth(), 40);
        c.change(folder);
        auto again = Image::load(path);
        if (c.resolved.empty()) {
            EXPECT_EQ(again, nullptr);
            continue;
        }
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->resolvedPath(), folder / c.resolved);
        EXPECT_EQ(again->naturalWidth(), c.width);
        EXPECT_EQ(again->naturalHeight(), c.height);
    }
}

}  // namespace
