/*
 * Ties a native web view to the show and hide phases of a screen and checks network addresses
 * before loading them. The parameters are kept when the content is drawn, because load() may run
 * much later. With viewFromCreate the view is made while drawing and remade before a later show;
 * otherwise it waits for the completed show. The start of a hide and destroy() both release it.
 */
#include "shell/overlays/WebPageOverlay.h"

#include "app/SystemBars.h"
#include "app/scene/SceneNames.h"
#include "platform/core/Log.h"
#include "shell/overlays/WebAddress.h"

namespace shell {

namespace {

// The message of an address the overlay refuses to load, as a web view reports such an address.
constexpr const char* kRefusedAddress = "unsupported URL";

WebPageOverlay::Page overlayPage(WebPageOverlay::Source source) {
    FrameOptions frame = FrameOptions::overlay();
    frame.whiteStage = true;
    return {frame, source, source == WebPageOverlay::Source::Web, false};
}

}  // namespace

WebPageOverlay::WebPageOverlay(app::AppContext& ctx, Source source)
    : WebPageOverlay(ctx, overlayPage(source)) {}

WebPageOverlay::WebPageOverlay(app::AppContext& ctx, Page page)
    : ScreenFrame(ctx, page.frame), page_(std::move(page)) {}

ScreenFrame::HeaderText WebPageOverlay::headerText(const platform::Params& params) const {
    app::WebPageParams p = app::WebPageParams::fromParams(params);
    // theIcon, whatever its value (an empty text too), hides the section pictogram of the header.
    if (page_.source != Source::Web) p.theIcon.reset();
    return {p.theTitle, p.theIcon};
}

void WebPageOverlay::drawContent(platform::Group&, const platform::Params& params) {
    params_ = app::WebPageParams::fromParams(params);
    beneath_ = ctx_.sys.scenes.currentSceneName();
    if (page_.viewFromCreate) makeWebView();
}

void WebPageOverlay::willShow(const platform::Params&) {
    if (page_.systemBars && beneath_ == app::scene::PAGE_Accueil) app::setUsualSystemBars(ctx_);
    // On the first show the view from drawContent is still there; after a hide it is gone and must
    // be made again.
    if (page_.viewFromCreate && !webView_) makeWebView();
}

void WebPageOverlay::didShow(const platform::Params&) {
    if (!page_.viewFromCreate) makeWebView();
    if (page_.followStage) installMoveWebview(ctx_, webView_, *page_.followStage);
}

void WebPageOverlay::willHide() {
    // Following stops while the view still exists, the reverse of the order in didShow.
    if (page_.followStage) removeMoveWebview(ctx_);
    removeWebView();
}

void WebPageOverlay::didHide() {
    if (!page_.systemBars) return;
    if (beneath_ == app::scene::PAGE_Accueil) {
        app::setLowProfileSystemBars(ctx_);
    } else {
        app::setUsualSystemBars(ctx_);
    }
}

void WebPageOverlay::destroy() {
    removeWebView();
}

void WebPageOverlay::makeWebView() {
    const double w = ctx_.globals.W, h = ctx_.globals.H;
    const double top = headerBottom();
    // The position is the view's centre: with H = 800 and a header ending at 100, y is 450 and the
    // height 700, covering 100 to 800.
    webView_ = ctx_.sys.native.newWebView(w / 2, (h + top) / 2, w, h - top);
    // An event may arrive after the screen is gone, so the guard is tested before the screen is
    // touched.
    webView_->setListener([this, alive = alive()](const platform::WebEvent& e) {
        if (alive.alive()) onWebEvent(e);
    });
    // Loading comes after the listener is set, so that an early error is not missed.
    load(*webView_);
}

void WebPageOverlay::load(platform::WebView& view) {
    if (page_.source == Source::Resource) {
        // A page among the app's own resources: the name cannot leave the resource directory.
        view.requestFile(platform::Dir::Resource, params_.theURL);
    } else if (auto address = webAddress(params_.theURL)) {
        view.request(*address);
    } else {
        // Only web addresses open here: no file, script or app address from the server.
        platform::print("web page overlay: refused address " + platform::addressForLog(params_.theURL));
        loadError(kRefusedAddress);
    }
}

void WebPageOverlay::onWebEvent(const platform::WebEvent& e) {
    if (e.isError()) {
        loadError(e.errorMessage);
    } else {
        platform::print("web page overlay: " + e.type + " " + platform::addressForLog(e.url));
    }
}

void WebPageOverlay::loadError(const std::string& message) {
    ctx_.sys.native.showAlert(kWebErrorTitle, message, {"OK"});
}

void WebPageOverlay::removeWebView() {
    if (!webView_) return;
    webView_->removeSelf();
    webView_.reset();
}

}  // namespace shell
