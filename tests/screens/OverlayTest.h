#pragma once

// The overlays' tests: the whole app over stand-ins for the screens the overlays are opened from,
// with the start-up's back key.

#include "app/BackKey.h"
#include "tests/support/AppHarness.h"

namespace overlaytest {

inline void overStandIns(apptest::AppHarness& app) {
    app.assemble();
    app.standIns({"PAGE_Accueil", "PAGE_Commerces_Fiche", "PAGE_LaVille", "PAGE_YAller"});
    app::installBackKey(app.ctx);
}

class OverlayTest : public apptest::AppTest {
  protected:
    explicit OverlayTest(platform::HeadlessOptions options = apptest::device())
        : AppTest(std::move(options)) {
        overStandIns(*this);
    }
};

}  // namespace overlaytest
