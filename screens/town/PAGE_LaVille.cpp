/*
 * Draws the town page's sub-title and tab bar, then fills the area below with either a web view or
 * a photo gallery. Both ways of opening a tab run clear() first, so the two contents do not
 * coexist. drawContent has to come before them, because it stores the parent group and the top
 * edge they use. Hiding the page clears the content, and destroy also drops the group pointer,
 * after which opening a tab creates nothing.
 */
#include "screens/town/PAGE_LaVille.h"

#include "app/kit/TextCleaning.h"
#include "app/scene/SceneNames.h"
#include "shell/kit/PageFrame.h"
#include "shell/overlays/MoveWebview.h"
#include "shell/overlays/WebPageOverlay.h"

namespace screens::town {

namespace {

constexpr double kTitleBytes = 20;
constexpr double kSubtitleHeight = 20;
constexpr double kTabBarHeight = 30;
constexpr double kFirstTabDelay = 500;
// Indexed by the Tab values, so the order must match that enum; each label also serves as the
// button's id and as the logged text.
const char* const kTabLabels[] = {"Informations", "Photos"};

}  // namespace

PAGE_LaVille::PAGE_LaVille(app::AppContext& ctx)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreenBackHome()) {}

std::string PAGE_LaVille::infoPageAddress(const app::AppContext& ctx) {
    return ctx.config.RequestFolder() + "page_ville_webviewinfo.php?cityCode=" + ctx.config.citycode;
}

std::string PAGE_LaVille::townTitle() const {
    const std::string& ville = ctx_.options.infoville.ville;
    // An empty name is passed as nullopt, so the helper treats it as missing rather than as an
    // empty text.
    return app::gsubs(ville.empty() ? std::nullopt : std::optional<std::string>(ville), "up", kTitleBytes);
}

shell::ScreenFrame::HeaderText PAGE_LaVille::headerText(const platform::Params&) const {
    return {townTitle(), std::nullopt, ctx_.config.sectionColor("laville")};
}

void PAGE_LaVille::drawContent(platform::Group& view, const platform::Params&) {
    view_ = &view;
    leaving_ = false;
    pressed_ = false;
    const double top = headerBottom();
    auto subtitle = shell::createsmallbar(ctx_, "Toutes les infos sur " + townTitle(),
                                          ctx_.config.sectionColor("laville"));
    subtitle->y = top;
    view.insert(subtitle);

    platform::TabBarOptions bar;
    bar.id = "laville tabs";
    bar.left = 0;
    bar.top = top + kSubtitleHeight;
    bar.width = ctx_.globals.W;
    bar.height = kTabBarHeight;
    for (int tab : {Informations, Photos}) {
        bar.buttons.push_back({.id = kTabLabels[tab],
                               .label = kTabLabels[tab],
                               .selected = tab == Informations,
                               .onPress = [this, tab](const platform::TabEvent&) { pressTab(Tab(tab)); },
                               .size = 11});
    }
    tabs_ = platform::newTabBar(ctx_.sys, std::move(bar));
    view.insert(tabs_);
    tabsBottom_ = top + kSubtitleHeight + kTabBarHeight;

    // The first tab opens once the page has come in, unless it is being left already or the user
    // chose a tab first.
    ctx_.sys.loop.after(
        kFirstTabDelay,
        [this] {
            if (!leaving_ && !pressed_) openInformations();
        },
        alive());
}

void PAGE_LaVille::willShow(const platform::Params&) {
    leaving_ = false;
}

void PAGE_LaVille::didShow(const platform::Params&) {
    // A tab may already be open when the page finishes showing, for instance after an early press;
    // its web view is then made to follow the stage from here.
    if (webView_) shell::installMoveWebview(ctx_, webView_, shell::WebviewForm::Edge);
}

void PAGE_LaVille::willHide() {
    leaving_ = true;
    shell::removeMoveWebview(ctx_);
    clear();
}

void PAGE_LaVille::destroy() {
    clear();
    tabs_.reset();
    view_ = nullptr;
}

void PAGE_LaVille::pressTab(Tab tab) {
    pressed_ = true;
    logSelectContent("Bouton Fiche LaVille", kTabLabels[tab]);
    if (tab == Informations) {
        openInformations();
    } else {
        openPhotos();
    }
}

// Safe to call repeatedly, as hiding and then destroying the page does: the second call finds both
// members null. The web view floats outside the page's group, so it must be removed explicitly.
void PAGE_LaVille::clear() {
    ctx_.sys.native.setKeyboardFocus(nullptr);
    if (webView_) {
        webView_->removeSelf();
        webView_.reset();
    }
    gallery_.reset();
}

void PAGE_LaVille::openInformations() {
    clear();
    if (!view_) return;
    const double w = ctx_.globals.W, h = ctx_.globals.H;
    // The vertical position is a centre: with tabsBottom_ 110 and H 480, y is 295 and the height
    // 370, which covers 110 to 480.
    webView_ = ctx_.sys.native.newWebView(0, (tabsBottom_ + h) / 2, w, h - tabsBottom_);
    webView_->anchorX = 0;
    webView_->setListener([this, alive = alive()](const platform::WebEvent& e) {
        if (alive.alive() && e.isError())
            ctx_.sys.native.showAlert(shell::kWebErrorTitle, e.errorMessage, {"OK"});
    });
    // Requested after the listener is set, so that an error of this first load is reported.
    webView_->request(infoPageAddress(ctx_));
    shell::installMoveWebview(ctx_, webView_, shell::WebviewForm::Edge);
}

void PAGE_LaVille::openPhotos() {
    clear();
    if (!view_) return;
    gallery_ = std::make_unique<CityGallery>(ctx_, *view_, tabsBottom_);
    gallery_->open();
}

}  // namespace screens::town
