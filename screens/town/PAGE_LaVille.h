#pragma once

// The city page: the edition's town in two tabs under its header and sub-title, "Informations" (the
// content server's page about the town, in a web view) and "Photos" (the town's photo grid, from
// which the photo viewer opens). A menu screen with the back arrow home; built anew at each
// opening, it opens the Informations tab 500 ms after it is built.
//
// The web view floats above the display tree: while the page is shown it follows the stage that
// the side menu slides, its left edge at the stage's offset, and leaves the screen once the stage
// stands more than 200 points aside (moveWebview).

#include <memory>
#include <optional>
#include <string>

#include "platform/native/NativeView.h"
#include "platform/widget/TabBar.h"
#include "screens/town/CityGallery.h"
#include "shell/frames/ScreenFrame.h"

namespace screens::town {

class PAGE_LaVille : public shell::ScreenFrame {
  public:
    explicit PAGE_LaVille(app::AppContext& ctx);

    // RequestFolder + "page_ville_webviewinfo.php?cityCode=..": the town's information page.
    static std::string infoPageAddress(const app::AppContext& ctx);

    // `mywebviewlaville`: the information web view, null while the Informations tab is not open.
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    // The gallery of the Photos tab, null while that tab is not open.
    const CityGallery* gallery() const { return gallery_.get(); }
    // The bottom of the tab bar: where the tabs' content starts.
    double tabsBottom() const { return tabsBottom_; }

    void destroy() override;

  private:
    enum Tab { Informations = 0, Photos = 1 };

    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void willShow(const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;

    // The upper-cased town name, cut at 20 bytes ("-" without one).
    std::string townTitle() const;
    void pressTab(Tab tab);
    void clear();
    void openInformations();
    void openPhotos();

    std::shared_ptr<platform::TabBar> tabs_;
    double tabsBottom_ = 0;
    std::shared_ptr<platform::WebView> webView_;
    std::unique_ptr<CityGallery> gallery_;
    platform::Group* view_ = nullptr;
    // Set as the hide begins: the delayed opening of the first tab then does nothing.
    bool leaving_ = false;
    // A tab was pressed before the delayed opening: the user's choice stands.
    bool pressed_ = false;
};

}  // namespace screens::town
