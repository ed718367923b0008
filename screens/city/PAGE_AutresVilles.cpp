#include "screens/city/PAGE_AutresVilles.h"

#include "app/Print.h"
#include "app/city/AppLinks.h"
#include "app/scene/SceneNames.h"

namespace screens::city {

namespace {

shell::WebPageOverlay::Page otherEditionsPage() {
    const shell::FrameOptions frame = shell::FrameOptions::menuScreenBackHome();
    // The native view follows the page while the side menu slides it aside.
    return {frame, shell::WebPageOverlay::Source::Web, false, true, shell::WebviewForm::Centre};
}

}  // namespace

PAGE_AutresVilles::PAGE_AutresVilles(app::AppContext& ctx) : WebPageOverlay(ctx, otherEditionsPage()) {}

std::string PAGE_AutresVilles::pageAddress(const app::AppContext& ctx) {
    const app::EditionConfig& config = ctx.config;
    return config.RequestFolder() + "page_ville_webviewautresvilles.php?cityCode=" + config.citycode +
           "&VERS=" + config.verscode + "&device=" + ctx.session.device;
}

shell::ScreenFrame::HeaderText PAGE_AutresVilles::headerText(const platform::Params&) const {
    return {"Autres Villes"};
}

void PAGE_AutresVilles::drawContent(platform::Group& view, const platform::Params& params) {
    ctx_.session.device = ctx_.sys.device.isAndroid() ? "Android" : "Ios";
    WebPageOverlay::drawContent(view, params);
}

void PAGE_AutresVilles::load(platform::WebView& view) {
    pageOrigin_.clear();
    lastAppLink_.clear();
    view.request(pageAddress(ctx_));
}

void PAGE_AutresVilles::onWebEvent(const platform::WebEvent& event) {
    const auto target = app::appLinkTarget(event.url);
    if (event.isError()) {
        // An app link the view could not load itself was handed to the system already.
        if (!target) loadError(event.errorMessage);
        return;
    }
    if (event.url.empty()) return;
    if (!target) {
        lastAppLink_.clear();
        // Links only count from the content server's own pages, so another site cannot open
        // addresses outside the app.
        if (event.url.starts_with("http://") || event.url.starts_with("https://"))
            pageOrigin_ = app::urlOrigin(event.url);
        return;
    }
    // The view reports the address and may report it loaded as well: one opening per link.
    const bool repeat = event.type == "loaded" && event.url == lastAppLink_;
    lastAppLink_ = event.url;
    if (webView()) webView()->stop();
    if (repeat) return;
    if (pageOrigin_.empty() || pageOrigin_ != app::urlOrigin(ctx_.config.RequestFolder())) {
        app::print(ctx_, "other editions: an app link from outside the content server was not opened");
        return;
    }
    if (!ctx_.sys.device.openURL(*target))
        app::print(ctx_, "other editions: the system could not open the link");
}

}  // namespace screens::city
