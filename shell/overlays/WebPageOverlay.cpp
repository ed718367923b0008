#include "shell/overlays/WebPageOverlay.h"

#include "app/SystemBars.h"
#include "platform/core/Log.h"
#include "platform/data/Json.h"
#include "platform/widget/Button.h"
#include "shell/kit/Header.h"
#include "shell/kit/PageFrame.h"
#include "shell/overlays/OverlayChrome.h"
#include "shell/overlays/WebAddress.h"

namespace shell {

namespace {

constexpr const char* kHome = "PAGE_Accueil";

// The message of an address the overlay refuses to load, as a web view reports such an address.
constexpr const char* kRefusedAddress = "unsupported URL";

}  // namespace

void WebPageOverlay::create(platform::Group& view, const platform::Params& params) {
    url_ = platform::jsonText(params, "theURL");
    std::optional<std::string> title;
    if (const platform::Json* t = platform::jsonAt(params, "theTitle"); t && !t->is_null()) {
        title = platform::jsonText(*t);
    }

    // theIcon, whatever its value (an empty text too), hides the section pictogram of the header.
    std::optional<std::string> hidePicto;
    if (source_ == Source::Web) {
        if (const platform::Json* icon = platform::jsonAt(params, "theIcon"))
            hidePicto = platform::jsonText(*icon);
    }

    ctx_.sys.stage.background = platform::Color{1, 1, 1, 1};
    view.insert(createbackground(ctx_));
    view.insert(createbordermenu(ctx_));

    auto header = std::make_shared<platform::Group>();
    auto head = createhead(ctx_, title, ctx_.sys.scenes.currentSceneName(), hidePicto);
    header->insert(head);
    headerBottom_ = head->titleBar->y + head->titleBar->height() / 2;
    header->insert(
        makeCloseButton(ctx_, [this] { ctx_.sys.scenes.hideOverlay(platform::Effect::Fade, 250); }));
    view.insert(header);
}

void WebPageOverlay::show(platform::ScenePhase phase, const platform::Params&) {
    auto& scenes = ctx_.sys.scenes;
    if (phase == platform::ScenePhase::Will) {
        if (source_ == Source::Web && scenes.currentSceneName() == kHome) app::setUsualSystemBars(ctx_);
        return;
    }
    scenes.isOverlay = true;
    makeWebView();
}

void WebPageOverlay::hide(platform::ScenePhase phase) {
    if (phase == platform::ScenePhase::Will) {
        ctx_.sys.scenes.isOverlay = false;
        removeWebView();
        return;
    }
    if (source_ == Source::Web) {
        if (ctx_.sys.scenes.currentSceneName() == kHome) {
            app::setLowProfileSystemBars(ctx_);
        } else {
            app::setUsualSystemBars(ctx_);
        }
    }
}

void WebPageOverlay::destroy() {
    removeWebView();
}

void WebPageOverlay::makeWebView() {
    const double w = ctx_.globals.W, h = ctx_.globals.H;
    webView_ = ctx_.sys.native.newWebView(w / 2, (h + headerBottom_) / 2, w, h - headerBottom_);
    platform::Watch alive = this->alive();
    webView_->setListener([this, alive](const platform::WebEvent& e) {
        if (!alive.alive()) return;
        if (e.isError()) {
            loadError(e.errorMessage);
        } else {
            platform::print("web page overlay: " + e.type + " " + platform::addressForLog(e.url));
        }
    });
    if (source_ == Source::Resource) {
        // A page among the app's own resources: the name cannot leave the resource directory.
        webView_->requestFile(platform::Dir::Resource, url_);
    } else if (auto address = webAddress(url_)) {
        webView_->request(*address);
    } else {
        // Only web addresses open here: no file, script or app address from the server.
        platform::print("web page overlay: refused address " + platform::addressForLog(url_));
        loadError(kRefusedAddress);
    }
}

void WebPageOverlay::removeWebView() {
    if (!webView_) return;
    webView_->removeSelf();
    webView_.reset();
}

void WebPageOverlay::loadError(const std::string& message) {
    ctx_.sys.native.showAlert(kWebErrorTitle, message, {"OK"});
}

}  // namespace shell
