#include "screens/city/PAGE_AutresVilles.h"

#include "app/Print.h"
#include "app/city/AppLinks.h"
#include "platform/widget/Button.h"
#include "shell/kit/Header.h"
#include "shell/kit/PageFrame.h"
#include "shell/overlays/MoveWebview.h"
#include "shell/overlays/WebPageOverlay.h"

namespace screens::city {

std::string PAGE_AutresVilles::pageAddress(const app::AppContext& ctx) {
    const app::EditionConfig& config = ctx.config;
    return config.RequestFolder() + "page_ville_webviewautresvilles.php?cityCode=" + config.citycode +
           "&VERS=" + config.verscode + "&device=" + ctx.session.device;
}

void PAGE_AutresVilles::create(platform::Group& view, const platform::Params&) {
    view.insert(shell::createbackground(ctx_));
    view.insert(shell::createbordermenu(ctx_));
    auto head = shell::createhead(ctx_, std::string("Autres Villes"), name());
    view.insert(head);
    auto menu = shell::createbtnmenu(ctx_);
    view.insert(menu);
    headerHeight_ = head->titleBar->y + head->titleBar->height() / 2;

    platform::ButtonOptions back;
    back.id = "btn_return";
    back.defaultFile = back.overFile = "icons/Previous.png";
    back.baseDir = ctx_.sys.files.path(platform::Dir::Resource, "");
    back.width = back.height = 25;
    back.x = menu->x + ctx_.config.posxbtnreturn;
    back.y = 25 + shell::statusBarHeight(ctx_);
    back.onRelease = [this](const platform::ButtonEvent&) {
        ctx_.sys.scenes.gotoScene("PAGE_Accueil", {platform::Effect::SlideRight, 400});
    };
    view.insert(platform::newButton(ctx_.sys, back));

    ctx_.session.device = ctx_.sys.device.isAndroid() ? "Android" : "Ios";
    openPage();
}

void PAGE_AutresVilles::openPage() {
    const double w = ctx_.globals.W, h = ctx_.globals.H;
    const double height = h - headerHeight_;
    web_ = ctx_.sys.native.newWebView(w / 2, headerHeight_ + height / 2, w, height);
    const platform::Watch alive = this->alive();
    web_->setListener([this, alive](const platform::WebEvent& e) {
        if (alive.alive()) onWebEvent(e);
    });
    pageOrigin_.clear();
    lastAppLink_.clear();
    web_->request(pageAddress(ctx_));
}

void PAGE_AutresVilles::onWebEvent(const platform::WebEvent& event) {
    const auto target = app::appLinkTarget(event.url);
    if (event.isError()) {
        // An app link the view could not load itself was handed to the system already.
        if (!target) ctx_.sys.native.showAlert(shell::kWebErrorTitle, event.errorMessage, {"OK"});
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
    if (web_) web_->stop();
    if (repeat) return;
    if (pageOrigin_.empty() || pageOrigin_ != app::urlOrigin(ctx_.config.RequestFolder())) {
        app::print(ctx_, "other editions: an app link from outside the content server was not opened");
        return;
    }
    if (!ctx_.sys.device.openURL(*target))
        app::print(ctx_, "other editions: the system could not open the link");
}

void PAGE_AutresVilles::show(platform::ScenePhase phase, const platform::Params&) {
    if (phase == platform::ScenePhase::Will) {
        if (!web_) openPage();
        return;
    }
    if (ctx_.config.firebaseAnalyticsEnabled)
        ctx_.sys.device.logEvent("view_item_list", {{"item_category", "Page - Autres villes"}});
    ctx_.sys.scenes.returnTo = "PAGE_Accueil";
    ctx_.ports.sideMenu->addSwitchmenu();
    // The native view follows the page while the side menu slides it aside.
    shell::installMoveWebview(ctx_, web_, shell::WebviewForm::Centre);
}

void PAGE_AutresVilles::hide(platform::ScenePhase phase) {
    if (phase != platform::ScenePhase::Will) return;
    ctx_.ports.sideMenu->removeSwitchmenu();
    closePage();
}

void PAGE_AutresVilles::closePage() {
    shell::removeMoveWebview(ctx_);
    if (web_) web_->removeSelf();
    web_.reset();
}

}  // namespace screens::city
