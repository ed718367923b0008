#pragma once

// The other editions page: a web page of the content server presenting the app's other editions,
// as a menu screen in the web page frame (the menu button, the back arrow home, the side menu's
// drag handler); the links it marks with the app-link prefix open outside the app.

#include <string>

#include "shell/overlays/WebPageOverlay.h"

namespace screens::city {

class PAGE_AutresVilles : public shell::WebPageOverlay {
  public:
    explicit PAGE_AutresVilles(app::AppContext& ctx);

    // RequestFolder + "page_ville_webviewautresvilles.php?cityCode=..&VERS=..&device=..".
    static std::string pageAddress(const app::AppContext& ctx);

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void load(platform::WebView& view) override;
    void onWebEvent(const platform::WebEvent& event) override;

    // The web address the view last headed for, and the app link last handed to the system.
    std::string pageOrigin_;
    std::string lastAppLink_;
};

}  // namespace screens::city
