#pragma once

// The contest page: the contest page of the edition's web site in a web view under the header, as
// a menu screen with the back arrow home. The address is the edition's own (its city code as
// sub-domain), whatever town is chosen, and carries no query. Every link of the page loads in the
// same view; a load error shows "Error!". The view is made as the page is built and goes as it is
// hidden; while the page is shown its centre follows the stage that the side menu slides.

#include <string>

#include "shell/overlays/WebPageOverlay.h"

namespace screens::town {

class PAGE_JeuxConcours : public shell::WebPageOverlay {
  public:
    explicit PAGE_JeuxConcours(app::AppContext& ctx);

    // CitySite + "jeux-concours/index-mobil.html".
    static std::string contestAddress(const app::AppContext& ctx);

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void load(platform::WebView& view) override;
};

}  // namespace screens::town
