#pragma once

// The frame of the two web page overlays: the page header with a close button and, below it, a
// native web view of the page, made when the show completes and removed as the hide begins.

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "platform/scene/Scene.h"

namespace shell {

class WebPageOverlay : public platform::Scene {
  public:
    enum class Source {
        Web,       // theURL is a web address (from the server or a feed)
        Resource,  // theURL is a page among the app's resources
    };

    WebPageOverlay(app::AppContext& ctx, Source source) : ctx_(ctx), source_(source) {}

    void create(platform::Group& view, const platform::Params& params) override;
    void show(platform::ScenePhase phase, const platform::Params& params) override;
    void hide(platform::ScenePhase phase) override;
    void destroy() override;

    // The bottom of the header group: the web view starts there.
    double headerBottom() const { return headerBottom_; }
    // The page's web view (`mywebviewExternWebsite`), while the overlay is shown.
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

  private:
    void makeWebView();
    void removeWebView();
    void loadError(const std::string& message);

    app::AppContext& ctx_;
    Source source_;
    std::string url_;
    double headerBottom_ = 0;
    std::shared_ptr<platform::WebView> webView_;
};

// The alert of a page that fails to load.
inline constexpr const char* kWebErrorTitle = "Error!";

}  // namespace shell
