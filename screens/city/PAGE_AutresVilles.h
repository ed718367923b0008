#pragma once

// The other editions page: a web page of the content server presenting the app's other editions;
// the links it marks with the app-link prefix open outside the app.

#include <memory>
#include <string>

#include "app/AppContext.h"
#include "platform/native/NativeView.h"
#include "platform/scene/Scene.h"

namespace screens::city {

class PAGE_AutresVilles : public platform::Scene {
  public:
    explicit PAGE_AutresVilles(app::AppContext& ctx) : ctx_(ctx) {}

    void create(platform::Group& view, const platform::Params& params) override;
    void show(platform::ScenePhase phase, const platform::Params& params) override;
    void hide(platform::ScenePhase phase) override;

    // RequestFolder + "page_ville_webviewautresvilles.php?cityCode=..&VERS=..&device=..".
    static std::string pageAddress(const app::AppContext& ctx);

    // The page's web view (`mywebview`), while the page is shown.
    const std::shared_ptr<platform::WebView>& webView() const { return web_; }

  private:
    void openPage();
    void onWebEvent(const platform::WebEvent& event);
    void closePage();

    app::AppContext& ctx_;
    double headerHeight_ = 0;
    std::shared_ptr<platform::WebView> web_;
    // The web address the view last headed for, and the app link last handed to the system.
    std::string pageOrigin_;
    std::string lastAppLink_;
};

}  // namespace screens::city
