#pragma once

// `PAGE_WebviewPanier`: the basket overlay. A page of the edition's site (theURL: the basket page or
// the add page) in a native web view under the page header "Mon Panier" in the product section's
// colour, with the button "Revenir à mes achats". It closes by that button, by the back key, or
// when the site goes to its order page; each closing starts one basket status refresh.

#include <memory>
#include <string>

#include "app/AppContext.h"
#include "platform/scene/Scene.h"

namespace screens {

class PAGE_WebviewPanier : public platform::Scene {
  public:
    explicit PAGE_WebviewPanier(app::AppContext& ctx) : ctx_(ctx) {}

    void create(platform::Group& view, const platform::Params& params) override;
    void show(platform::ScenePhase phase, const platform::Params& params) override;
    void hide(platform::ScenePhase phase) override;
    void destroy() override;

    // The bottom of the header group: the web view starts there.
    double headerBottom() const { return headerBottom_; }
    // The basket page's web view (`mywebviewPanier`), while the overlay is shown.
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

  private:
    void makeWebView();
    void removeWebView();
    void onWebEvent(const platform::WebEvent& event);
    void close();

    app::AppContext& ctx_;
    std::string url_;
    std::string beneath_;
    double headerBottom_ = 0;
    std::shared_ptr<platform::WebView> webView_;
    bool closing_ = false;
};

// The label of the header's back button.
inline constexpr const char* kBackToShopping = "Revenir \nà mes achats";

}  // namespace screens
