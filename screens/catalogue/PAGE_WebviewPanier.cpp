#include "screens/catalogue/PAGE_WebviewPanier.h"

#include "app/SystemBars.h"
#include "platform/data/Json.h"
#include "platform/display/Image.h"
#include "platform/widget/Button.h"
#include "shell/basket/BasketSite.h"
#include "shell/myfunctions.h"
#include "shell/overlays/WebPageOverlay.h"

namespace screens {

namespace {

constexpr double kCloseFade = 250;
constexpr const char* kHome = "PAGE_Accueil";

// The arrow and the two-line label, the whole of it one button at the right end of the header band.
std::shared_ptr<platform::Button> backButton(app::AppContext& ctx, std::function<void()> onRelease) {
    constexpr double w = 92, h = 44;
    platform::ButtonOptions o;
    o.id = "btnRetourPanier";
    o.width = w;
    o.height = h;
    o.x = ctx.globals.W - w / 2 - 4;
    o.y = shell::statusBarHeight(ctx) + 25;
    o.label = kBackToShopping;
    o.fontSize = 10;
    o.labelColor = {platform::Color::grey(1), platform::Color::grey(1, 0.5)};
    o.labelAlign = platform::TextAlign::Left;
    o.labelXOffset = 30;
    o.onRelease = [onRelease = std::move(onRelease)](const platform::ButtonEvent&) { onRelease(); };
    auto button = platform::newButton(ctx.sys, std::move(o));
    const std::string arrow = ctx.sys.files.path(platform::Dir::Resource, "icons/Previous.png");
    if (auto image = platform::Image::load(arrow, 25, 25)) {
        image->x = -w / 2 + 16;
        button->insert(image);
    }
    return button;
}

}  // namespace

void PAGE_WebviewPanier::create(platform::Group& view, const platform::Params& params) {
    url_ = platform::jsonText(params, "theURL");
    const std::optional<std::string> title = platform::jsonString(params, "theTitle");
    beneath_ = parentScene() ? parentScene()->name() : ctx_.sys.scenes.currentSceneName();

    view.insert(shell::createbackground(ctx_));
    view.insert(shell::createbordermenu(ctx_));

    auto header = shell::createhead(ctx_, title, beneath_, std::nullopt, shell::produitscolor(ctx_.config));
    header->y = 0;
    headerBottom_ = shell::statusBarHeight(ctx_) + 50;
    header->insert(backButton(ctx_, [this, life = alive()] {
        if (life.alive()) close();
    }));
    view.insert(header);
}

void PAGE_WebviewPanier::show(platform::ScenePhase phase, const platform::Params&) {
    // The Android system bars follow the rule of the web page overlays.
    if (phase == platform::ScenePhase::Will) {
        if (beneath_ == kHome) app::setUsualSystemBars(ctx_);
        return;
    }
    ctx_.sys.scenes.isOverlay = true;
    makeWebView();
}

void PAGE_WebviewPanier::makeWebView() {
    const double w = ctx_.globals.W, h = ctx_.globals.H;
    const double viewH = h - headerBottom_;
    auto web = ctx_.sys.native.newWebView(w / 2, headerBottom_ + viewH / 2, w, viewH);
    web->setListener([this, life = alive()](const platform::WebEvent& e) {
        if (life.alive()) onWebEvent(e);
    });
    webView_ = web;
    web->request(url_);
}

void PAGE_WebviewPanier::onWebEvent(const platform::WebEvent& event) {
    if (event.isError()) {
        ctx_.sys.native.showAlert(shell::kWebErrorTitle, event.errorMessage, {"OK"});
        return;
    }
    if (event.type != "loaded" && shell::isOrderAddress(ctx_.config, event.url)) close();
}

void PAGE_WebviewPanier::close() {
    if (closing_ || ctx_.sys.scenes.overlay() != this) return;
    closing_ = true;
    ctx_.sys.scenes.hideOverlay(platform::Effect::Fade, kCloseFade);
}

void PAGE_WebviewPanier::hide(platform::ScenePhase phase) {
    if (phase == platform::ScenePhase::Will) {
        closing_ = true;
        ctx_.sys.scenes.isOverlay = false;
        removeWebView();
        ctx_.ports.basket->getDataPanier(shell::basketStatusAddress(ctx_.config));
        ctx_.sys.native.setKeyboardFocus(nullptr);
        return;
    }
    if (beneath_ == kHome) {
        app::setLowProfileSystemBars(ctx_);
    } else {
        app::setUsualSystemBars(ctx_);
    }
}

void PAGE_WebviewPanier::destroy() {
    removeWebView();
}

void PAGE_WebviewPanier::removeWebView() {
    if (!webView_) return;
    webView_->removeSelf();
    webView_.reset();
}

}  // namespace screens
