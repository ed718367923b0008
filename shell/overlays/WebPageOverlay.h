#pragma once

// The frame of the web page screens: the screen frame's header and, below it, a native web view of
// the page, down to the bottom of the content area. As an overlay (PAGE_ExternWebsite,
// PAGE_LocalWebsite) it has the close button, and the web view lives from the completed show to
// the start of the hide; a load error shows the alert "Error!" with the view's message.
//
// Other web page screens derive from it with their own frame options, the page they load and what
// they do with the view's events: the basket overlay (screens/catalogue/PAGE_WebviewPanier), the
// other editions page (screens/city/PAGE_AutresVilles).

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/scene/WebPageParams.h"
#include "platform/native/NativeView.h"
#include "shell/frames/ScreenFrame.h"
#include "shell/overlays/MoveWebview.h"

namespace shell {

class WebPageOverlay : public ScreenFrame {
  public:
    enum class Source {
        Web,       // theURL is a web address (from the server or a feed)
        Resource,  // theURL is a page among the app's resources
    };

    // PAGE_ExternWebsite and PAGE_LocalWebsite.
    WebPageOverlay(app::AppContext& ctx, Source source);

    void destroy() override;

    // The page's web view, while the screen has one (`mywebviewExternWebsite`, `mywebviewPanier`,
    // `mywebview`).
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

    // What a web page screen is made of.
    struct Page {
        FrameOptions frame;
        Source source = Source::Web;
        // Android's system bars follow the scene beneath: the usual ones over the home screen while
        // the page is up, low-profile again on the home screen once it is gone.
        bool systemBars = true;
        // The view is made as the screen is built (and again as it shows, once a hide took it),
        // instead of when the show completes.
        bool viewFromCreate = false;
        // A menu screen's view follows the stage that the side menu slides, from the completed show
        // to the start of the hide (moveWebview), in this form.
        std::optional<WebviewForm> followStage = std::nullopt;
    };

  protected:
    WebPageOverlay(app::AppContext& ctx, Page page);

    // The title: theTitle; a page from the network hides the section pictogram when theIcon is
    // given.
    HeaderText headerText(const platform::Params& params) const override;
    // Keeps the parameters; the frame has drawn everything else.
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void willShow(const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;
    void didHide() override;

    // Loads the page into the new view: theURL, a web address or a resource page.
    virtual void load(platform::WebView& view);
    // An event of the view, while the screen lives: a load error shows the alert.
    virtual void onWebEvent(const platform::WebEvent& event);
    void loadError(const std::string& message);

    void makeWebView();
    void removeWebView();

    const Page page_;
    app::WebPageParams params_;
    // The scene beneath the page, when it was built.
    std::string beneath_;

  private:
    std::shared_ptr<platform::WebView> webView_;
};

// The alert of a page that fails to load.
inline constexpr const char* kWebErrorTitle = "Error!";

}  // namespace shell
