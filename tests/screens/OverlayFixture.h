#pragma once

// The shell's overlays in the headless host: the app's scenes as the assembly registers them, over
// plain stand-in screens that the overlays are opened from.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/BackKey.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/scene/Scene.h"
#include "screens/AppAssembly.h"
#include "tests/support/ScreenshotCheck.h"

namespace overlaytest {

// A screen beneath the overlays: a white page with its name written on it.
class StandIn : public platform::Scene {
  public:
    void create(platform::Group& view, const platform::Params&) override {
        auto page = std::make_shared<platform::Rect>(320, 1000);
        page->anchorX = page->anchorY = 0;
        view.insert(page);
        auto label = std::make_shared<platform::Text>(platform::TextOptions{.text = "Ecran " + name()});
        label->x = 160;
        label->y = 300;
        label->setFillColor({0, 0, 0, 1});
        view.insert(label);
    }
};

// The first image under the group whose file name holds the piece, depth first.
inline platform::Image* findImage(const platform::Group& group, const std::string& piece) {
    for (const auto& child : group.children()) {
        if (child->kind() == platform::DisplayObject::Kind::Image) {
            auto* image = static_cast<platform::Image*>(child.get());
            if (image->path().find(piece) != std::string::npos) return image;
        } else if (child->isGroup()) {
            if (auto* found = findImage(static_cast<const platform::Group&>(*child), piece)) return found;
        }
    }
    return nullptr;
}

inline platform::HeadlessOptions device(const std::string& platformName, bool simulator = false) {
    platform::HeadlessOptions o;
    o.platformName = platformName;
    o.simulator = simulator;
    return o;
}

// The app on a headless device: its scenes, the stand-ins and the start-up's back key.
struct Harness {
    explicit Harness(platform::HeadlessOptions options = {}) : host(options), ctx(host.platform()) {
        screens::assembleApp(ctx);
        for (const char* name : {"PAGE_Accueil", "PAGE_Commerces_Fiche", "PAGE_LaVille", "PAGE_YAller"}) {
            host.scenes.registerScene(name, [] { return std::make_unique<StandIn>(); });
        }
        app::installBackKey(ctx);
    }

    void goTo(const std::string& scene) {
        host.scenes.gotoScene(scene, {platform::Effect::None, 0});
        host.advance(50);
    }

    // As every opener does: the scene is removed, then shown as a modal overlay.
    void openOverlay(const std::string& scene, platform::Params params,
                     platform::Effect effect = platform::Effect::None, double time = 0) {
        host.scenes.removeScene(scene);
        host.scenes.showOverlay(scene, {true, effect, time, std::move(params)});
    }

    std::vector<std::shared_ptr<platform::WebView>> webViews() const { return host.native.webViews(); }
    platform::Group* overlayView() const {
        auto* overlay = host.scenes.overlay();
        return overlay ? overlay->view() : nullptr;
    }
    void shoot(const std::string& name) const {
        EXPECT_TRUE(testsupport::matchesReference(host, "overlays/" + name));
    }

    platform::HeadlessHost host;
    app::AppContext ctx;
};

class OverlayTest : public ::testing::Test, public Harness {
  protected:
    explicit OverlayTest(platform::HeadlessOptions options = {}) : Harness(std::move(options)) {}
};

}  // namespace overlaytest
