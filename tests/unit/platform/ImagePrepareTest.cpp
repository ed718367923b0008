// Pictures decoded ahead of their first frame: the file decoded is the one the frame draws, and a
// file rewritten after it was decoded ahead is drawn as it is now.
#include <gtest/gtest.h>

#include <QImage>
#include <QSize>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/render/ImageBackend.h"
#include "tests/unit/platform/PictureFolder.h"

using namespace platform;

namespace {

class ImagePrepare : public PictureFolder {
  protected:
    void SetUp() override {
        PictureFolder::SetUp();
        platform::render::clearImageCache();
        writePicture(folder / "pic.png", 40, 20);
        writePicture(folder / "pic@2x.png", 80, 40);
        writePicture(folder / "mask.png", 10, 10);
        writePicture(folder / "mask@2x.png", 20, 20);
    }
    void TearDown() override {
        platform::render::clearImageCache();
        PictureFolder::TearDown();
    }
};

TEST_F(ImagePrepare, TheFrameFindsThePictureItDrawsDecoded) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> prepare;
        std::string drawn;  // the file the frame draws
        uint64_t decodedAhead;
    };
    const std::vector<Case> cases = {
        // At scale 2 the picture drawn is the "@2x" file.
        {"a picture", [](const TempFolder& f) { Image::prepare(f / "pic.png"); }, "pic@2x.png", 1},
        // A mask's file is drawn as named, whatever the scale.
        {"a mask", [](const TempFolder& f) { Image::prepareMask(f / "mask.png"); }, "mask.png", 1},
        {"a missing picture", [](const TempFolder& f) { Image::prepare(f / "none.png"); }, "pic@2x.png", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        render::clearImageCache();
        const uint64_t before = render::imageDecodes();
        c.prepare(folder);
        EXPECT_EQ(render::imageDecodes() - before, c.decodedAhead);
        render::beginImageFrame();
        const QImage* drawn = render::cachedImage(folder / c.drawn);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(render::imageDecodes() - before, 1u) << "decoded once in all";
    }
}

TEST_F(ImagePrepare, AFileRewrittenAfterwardsIsDrawnAsItIsNow) {
    Image::prepare(folder / "pic.png");
    const std::string drawn = folder / "pic@2x.png";
    const auto stamp = std::filesystem::last_write_time(drawn);
    writePicture(drawn, 60, 30);
    // The rewrite is seen by its time, whatever the file system's clock granularity.
    std::filesystem::last_write_time(drawn, stamp + std::chrono::seconds(1));
    render::beginImageFrame();
    const QImage* image = render::cachedImage(drawn);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(60, 30));
}

}  // namespace
