// The home screen's pictures decoded while the splash waits: the home screen's first frame, as the
// launch gate opens it, does not wait for them.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/render/ImageBackend.h"
#include "tests/unit/app/StartupHarness.h"

namespace {

void eachObject(const platform::DisplayObject& o,
                const std::function<void(const platform::DisplayObject&)>& fn) {
    fn(o);
    if (const auto* g = dynamic_cast<const platform::Group*>(&o))
        for (const auto& c : g->children()) eachObject(*c, fn);
}

TEST(HomePictures, TheLargePicturesOfTheHomeScreensFirstFrameAreDecodedBeforeTheGateOpens) {
    StartupHarness app;
    app.assemble();
    app.serveStartup();
    platform::render::clearImageCache();
    app.launch();
    app.advance(2900);
    ASSERT_NE(app.host.scenes.currentSceneName(), "PAGE_Accueil") << "the splash waits three seconds";
    const uint64_t decoded = platform::render::imageDecodes();
    app.advance(200);
    ASSERT_EQ(app.host.scenes.currentSceneName(), "PAGE_Accueil");

    // The town picture, its mask and the tiles' icons; the header's small pictograms are the
    // frame's, shared by every screen.
    std::vector<std::string> files;
    eachObject(*app.host.scenes.currentScene()->view(), [&](const platform::DisplayObject& o) {
        if (o.kind() == platform::DisplayObject::Kind::Image)
            files.push_back(static_cast<const platform::Image&>(o).resolvedPath());
        if (o.mask) files.push_back(o.mask->path);
    });
    int large = 0;
    for (const std::string& file : files) {
        const QImage* image = platform::render::cachedImage(file);
        ASSERT_NE(image, nullptr) << file;
        if (image->width() < 150 || image->height() < 150) continue;
        ++large;
        EXPECT_LE(platform::render::imageVersion(file), decoded)
            << file << " decoded as the home screen came in";
    }
    EXPECT_GE(large, 4) << "the town picture twice, its mask, the tiles' icons";
}

}  // namespace
