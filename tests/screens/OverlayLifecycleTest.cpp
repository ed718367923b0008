// What every overlay shares: built afresh at each opening, `isOverlay` set from the completed show
// to the start of the hide, the back key hiding it at once with its native view; and the blank
// scene that swallows touches.
#include <gtest/gtest.h>

#include <QImage>

#include "tests/screens/OverlayTest.h"

using overlaytest::OverlayTest;

namespace {

// A photo of the temporary directory, written for the gallery.
void writePhoto(const app::AppContext& ctx, const std::string& name, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(200, 120, 40));
    const std::string path = ctx.sys.files.path(platform::Dir::Temporary, name);
    ASSERT_TRUE(ctx.sys.files.makeFolder(platform::Dir::Temporary, "MesPhotosVille"));
    ASSERT_TRUE(img.save(QString::fromStdString(path)));
}

struct OverlayCase {
    const char* scene;
    platform::Params params;
    const char* shows;  // a text of the overlay
    bool hasNativeView;
    double fade;  // the opener's fade in ms
};

class EveryOverlay : public OverlayTest, public ::testing::WithParamInterface<OverlayCase> {
  protected:
    void SetUp() override {
        writePhoto(ctx, "MesPhotosVille/halles.png", 200, 150);
        writePhoto(ctx, "MesPhotosVille/eglise.png", 200, 150);
    }
};

TEST_P(EveryOverlay, IsOverlayFromTheCompletedShowToTheStartOfTheHideAndTheBackKeyHidesIt) {
    const OverlayCase& c = GetParam();
    goTo("PAGE_Commerces_Fiche");
    host.scenes.returnTo = "PAGE_Accueil";
    openOverlay(c.scene, c.params, platform::Effect::Fade, c.fade);
    if (c.fade > 0) {
        host.advance(c.fade / 2);
        EXPECT_FALSE(host.scenes.isOverlay);
    }
    host.advance(c.fade / 2 + 50);
    EXPECT_TRUE(host.scenes.isOverlay);
    EXPECT_TRUE(host.findText(c.shows)) << c.shows;
    EXPECT_EQ(host.native.views().size(), c.hasNativeView ? 1u : 0u);
    // Overlays leave the back key's target of the screen beneath alone.
    EXPECT_EQ(host.scenes.returnTo, "PAGE_Accueil");

    EXPECT_TRUE(host.pressKey("back"));
    EXPECT_FALSE(host.scenes.isOverlay);
    EXPECT_TRUE(host.native.views().empty());
    EXPECT_EQ(host.scenes.overlayName(), "");
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Commerces_Fiche");
    EXPECT_FALSE(host.findText(c.shows));

    // The next opening builds it again from its parameters.
    openOverlay(c.scene, c.params);
    host.advance(50);
    EXPECT_TRUE(host.findText(c.shows));
    EXPECT_TRUE(host.scenes.isOverlay);
}

INSTANTIATE_TEST_SUITE_P(
    Overlays, EveryOverlay,
    ::testing::Values(
        OverlayCase{"PAGE_ExternWebsite",
                    {{"theURL", "https://www.example.org/"}, {"theTitle", "Office de tourisme"}},
                    "OFFICE DE TOURISME",
                    true,
                    400},
        OverlayCase{"PAGE_LocalWebsite",
                    {{"theURL", "html/yaller/parkings/parkings.html"}, {"theTitle", "Parkings"}},
                    "PARKINGS",
                    true,
                    0},
        OverlayCase{
            "PAGE_Commerces_Map",
            {{"commerce", {{"latitude", "45.56"}, {"longitude", "5.91"}, {"nom", "Librairie des Halles"}}}},
            "LIBRAIRIE DES HALLES",
            true,
            400},
        OverlayCase{"slideView",
                    {{"images", {"MesPhotosVille/halles.png", "MesPhotosVille/eglise.png"}}, {"start", 2}},
                    "2 sur 2",
                    false,
                    250}),
    [](const auto& info) {
        std::string name = info.param.scene;
        std::erase(name, '_');
        return name;
    });

TEST_F(OverlayTest, TheBlankSceneSwallowsTouchesAndLeavesIsOverlayAlone) {
    goTo("PAGE_Accueil");
    int touched = 0;
    host.scenes.currentScene()->view()->child(0)->addTouchListener([&](const platform::TouchEvent& e) {
        if (e.phase == platform::TouchPhase::Began) ++touched;
        return true;
    });
    host.scenes.showOverlay("PAGE_Blank", {true, platform::Effect::Fade, 400, platform::Params::object()});
    host.advance(450);
    EXPECT_EQ(host.scenes.overlayName(), "PAGE_Blank");
    EXPECT_FALSE(host.scenes.isOverlay);
    host.tap(160, 300);
    EXPECT_EQ(touched, 0);
    host.scenes.hideOverlay();
    host.advance(20);
    host.tap(160, 300);
    EXPECT_EQ(touched, 1);

    // As a hop: a plain scene between two visits of a list, so that the list is built again.
    goTo("PAGE_Blank");
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Blank");
    host.scenes.removeScene("PAGE_Accueil");
    goTo("PAGE_Accueil");
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Accueil");
}

}  // namespace
