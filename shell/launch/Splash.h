#pragma once

// The splash: drawn in front of the side menu and the scene area while the start-up runs, and
// faded out when the launch gate opens. Its images come from the resource folder "graphics/"; a
// missing image is left out.

#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "app/ports/SplashPort.h"
#include "platform/display/Image.h"
#include "platform/display/Text.h"

namespace shell {

class Splash : public app::SplashPort, public std::enable_shared_from_this<Splash> {
  public:
    explicit Splash(app::AppContext& ctx) : ctx_(ctx) {}

    // Draws the splash: the background at once, the logos and the "&" fading in over 200 ms.
    void draw() override;

    // Fades the front objects out over 200 ms, then the background over 200 ms, then removes
    // everything and moves the side menu's search field off screen.
    void tearDown() override;

    // The splash group (in the stage while the splash is up).
    const std::shared_ptr<platform::Group>& group() const { return group_; }
    std::shared_ptr<platform::Image> background, logo, partnerLogo, logoStrip;
    std::shared_ptr<platform::Text> ampersand, loading, version;

  private:
    app::AppContext& ctx_;
    std::shared_ptr<platform::Group> group_;
    bool tearingDown_ = false;
};

// Installs the splash in the app's splash port.
void installSplash(app::AppContext& ctx);

}  // namespace shell
