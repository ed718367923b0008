#include "screens/home/PAGE_Accueil.h"

#include <algorithm>
#include <string>

#include "app/Print.h"
#include "app/SystemBars.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/widget/Scroller.h"
#include "screens/home/HomeSearchField.h"
#include "screens/home/HomeTileTap.h"
#include "screens/home/HomeTiles.h"
#include "shell/kit/TilePress.h"
#include "shell/myfunctions.h"

namespace screens::home {

namespace {

using platform::Dir;
using platform::Params;

constexpr double kBandHeight = 50;
constexpr double kDragHandOver = 20;  // vertical travel after which the grid scrolls instead
constexpr double kCoverDelay = 2000, kCoverFade = 500;
constexpr double kBlankHold = 2500;
// The home screen's pictures are decoded this long after the first frame (the splash's), while the
// splash waits out its three seconds.
constexpr double kPrepareAfter = 1500;

constexpr const char* kTownPicture = "graphics/bg_ville.png";
constexpr const char* kTownMask = "graphicsCommon/mask-360x570.png";
constexpr const char* kLogo = "graphics/logoassosmall.png";
constexpr const char* kLoupe = "graphicsCommon/petiteloupe.png";

std::shared_ptr<platform::Image> resourceImage(const platform::Files& files, const std::string& name,
                                               double w, double h) {
    return platform::Image::load(files.path(Dir::Resource, name), w, h);
}

void logEvent(app::AppContext& ctx, const std::string& name, std::map<std::string, std::string> fields) {
    if (ctx.config.firebaseAnalyticsEnabled) ctx.sys.device.logEvent(name, fields);
}

// A menu screen whose back key asks whether to quit.
shell::FrameOptions homeFrame() {
    shell::FrameOptions frame = shell::FrameOptions::menuScreen();
    frame.returnTo = "";
    return frame;
}

}  // namespace

PAGE_Accueil::PAGE_Accueil(app::AppContext& ctx, std::shared_ptr<SearchFieldKeeper> keeper)
    : ScreenFrame(ctx, homeFrame()), keeper_(std::move(keeper)) {}

shell::ScreenFrame::HeaderText PAGE_Accueil::headerText(const Params&) const {
    const auto& config = ctx_.config;
    return {config.isnotavelo ? config.cityname : "Tavelo " + config.cityname};
}

platform::ObjectRef PAGE_Accueil::townPicture() const {
    auto& sys = ctx_.sys;
    const double height = ctx_.session.bgImgHeight;
    auto bg = resourceImage(sys.files, kTownPicture, 360, height);
    if (!bg) return nullptr;
    bg->mask = platform::Mask{sys.files.path(Dir::Resource, kTownMask), 1, height / 570};
    // Centred on the screen and wider than it: clipped to the screen's width, so that its edge does
    // not lie over the side menu when the screen is pushed aside.
    auto frame = std::make_shared<platform::Container>(ctx_.globals.W, height);
    frame->x = ctx_.globals.W / 2;
    frame->y = ctx_.globals.H / 2;
    frame->insert(bg);
    return frame;
}

// The town picture, seen behind the border while the side menu pushes the screen aside.
void PAGE_Accueil::drawBackdrop(platform::Group& view) {
    // Keeps touches off the grid until the icons are up (not over a push message).
    if (ctx_.session.isPush != 1)
        ctx_.sys.scenes.showOverlay(app::scene::PAGE_Blank, {true, platform::Effect::Fade, 400});
    ctx_.session.test = 0;
    if (auto bg = townPicture()) view.insert(bg);
}

void PAGE_Accueil::drawContent(platform::Group& view, const Params&) {
    auto& config = ctx_.config;
    auto& sys = ctx_.sys;
    const double W = ctx_.globals.W, H = ctx_.globals.H;

    drawLogo(view);
    drawSearchBand(view);

    const double top = shell::statusBarHeight(ctx_) + 50 + kBandHeight;
    platform::ScrollViewOptions o;
    o.left = 0;
    o.top = top;
    o.width = W;
    o.height = std::max(1.0, H - top);
    o.horizontalScrollDisabled = true;
    o.backgroundColor = std::nullopt;
    grid_ = platform::newScrollView(sys, o);
    view.insert(grid_);

    for (std::size_t i = 0; i < config.btnaccueil.size(); ++i) {
        auto tile = drawTile(ctx_, i, badges_);
        if (!tile) continue;  // a hidden entry leaves its cell empty
        tile->addTouchListener([this, i, raw = tile.get()](const platform::TouchEvent& e) {
            return shell::pressTile(ctx_.sys.stage, *raw, e, kDragHandOver, [this, i] { openTile(i); });
        });
        grid_->insert(tile);
    }
    grid_->updateScrollSize();
    // The tiles' badges follow the counts the slot table announces, for as long as this view lives.
    ctx_.slots.onCountsChanged(
        [this](const app::ContentSlot& slot) {
            auto badge = badges_.find({slot.kind, slot.suffix()});
            if (badge != badges_.end()) badge->second.show(slot.unread);
        },
        alive());

    // The cover: a second town picture over everything, gone two seconds later.
    if (auto cover = townPicture()) {
        view.insert(cover);
        platform::TransitionParams fade;
        fade.delay = kCoverDelay;
        fade.time = kCoverFade;
        fade.alpha = 0;
        std::weak_ptr<platform::DisplayObject> weak = cover;
        fade.onComplete = [this, weak] {
            ctx_.session.appisloaded = true;
            if (auto c = weak.lock()) c->removeSelf();
        };
        sys.transitions.to(cover, std::move(fade));
    } else {
        sys.loop.after(
            kCoverDelay + kCoverFade, [this] { ctx_.session.appisloaded = true; }, alive());
    }

    sys.loop.after(
        kBlankHold,
        [this] {
            if (ctx_.session.isPush != 1) ctx_.sys.scenes.hideOverlay();
        },
        alive());
    ctx_.session.canShowPush = 1;
}

void PAGE_Accueil::drawLogo(platform::Group& view) {
    if (auto logo = resourceImage(ctx_.sys.files, kLogo, 40, 40)) {
        logo->x = ctx_.globals.W - 25;
        logo->y = 25 + shell::statusBarHeight(ctx_);
        view.insert(logo);
    }
}

void PAGE_Accueil::drawSearchBand(platform::Group& view) {
    const double W = ctx_.globals.W;
    const double y = shell::statusBarHeight(ctx_) + 50 + kBandHeight / 2;
    auto band = std::make_shared<platform::Rect>(W, kBandHeight);
    band->x = W / 2;
    band->y = y;
    band->setFillColor(platform::Color::grey(0.95));
    view.insert(band);
    if (auto loupe = resourceImage(ctx_.sys.files, kLoupe, 34, 50)) {
        loupe->x = 17;
        loupe->y = y;
        view.insert(loupe);
    }
    auto separator = std::make_shared<platform::Line>(
        std::vector<platform::Point>{{35, y - kBandHeight / 2 + 8}, {35, y + kBandHeight / 2 - 8}});
    separator->stroke = platform::Color::grey(0.8);
    separator->strokeWidth = 1;
    view.insert(separator);
    keeper_->createField();
}

void PAGE_Accueil::openTile(std::size_t index) {
    auto& config = ctx_.config;
    auto& scenes = ctx_.sys.scenes;
    if (index >= config.btnaccueil.size()) return;
    const app::HomeTile tile = config.btnaccueil[index];
    const TileTap tap = planTileTap(ctx_.screenTable, ctx_.slots, tile);

    ctx_.session.viacat = "";
    ctx_.session.onlyOpenComm = 0;
    if (tap.open == TileTap::Open::Nothing) return;
    for (const auto& name : tap.removes) scenes.removeScene(name, true);
    ctx_.session.onlyOpenComm = tap.onlyOpenComm;

    const std::string item = tap.open == TileTap::Open::Menu ? " Plus (menu)" : tile.text;
    logEvent(ctx_, "select_content", {{"content_type", "Bouton Accueil"}, {"item_id", item}});

    switch (tap.open) {
        case TileTap::Open::Menu:
            ctx_.ports.sideMenu->action_btnMenu();
            break;
        case TileTap::Open::WebOverlay:
            if (!isWebAddress(tap.params.value("theURL", ""))) {
                app::print(ctx_, "PAGE_Accueil: not a web address: " + tap.params.value("theURL", ""));
                break;
            }
            scenes.showOverlay(tap.target, {true, platform::Effect::Fade, 400, tap.params});
            break;
        case TileTap::Open::LinkApp:
            openLinkApp(tile);
            break;
        case TileTap::Open::Scene:
            scenes.gotoScene(tap.target, {platform::Effect::FromRight, 400, tap.params});
            break;
        case TileTap::Open::Nothing:
            break;
    }
}

void PAGE_Accueil::openLinkApp(const app::HomeTile& tile) {
    auto& device = ctx_.sys.device;
    if (tile.scheme && !tile.scheme->empty() && device.canOpenURL(*tile.scheme)) {
        device.openURL(*tile.scheme);
        return;
    }
    const std::string store = tile.lien.value_or("");
    ctx_.sys.native.showAlert("", "Vous allez sortir pour télécharger l'application",
                              {"Continuer", "Annuler"}, [this, store](const platform::AlertResult& r) {
                                  if (r.dismissed || r.index != 1) return;
                                  if (!isStoreAddress(store)) {
                                      app::print(ctx_, "PAGE_Accueil: not a store address: " + store);
                                      return;
                                  }
                                  ctx_.sys.device.openURL(store);
                              });
}

void PAGE_Accueil::willShow(const Params&) {
    ctx_.session.onlyOpenComm = 0;
}

void PAGE_Accueil::didShow(const Params&) {
    ctx_.sys.native.setActivityIndicator(false);
    ctx_.ports.sideMenu->hideSearchField();
    keeper_->install();
    shell::purgeUnusedScenes(ctx_);
    app::setLowProfileSystemBars(ctx_);
}

void PAGE_Accueil::willHide() {
    keeper_->remove();
    keeper_->hideSearchField();
}

void PAGE_Accueil::didHide() {
    app::setUsualSystemBars(ctx_);
}

void PAGE_Accueil::destroy() {
    // The native field floats above every screen: it goes with the view that placed it.
    keeper_->remove();
    keeper_->removeField();
    grid_.reset();
    badges_.clear();
}

namespace {

// Decodes the pictures of the home screen's first frame: the town picture and its mask, the logo,
// the magnifier and the tiles' pictures. The launch gate opens the home screen, and its first
// frame would otherwise decode them all (the town picture and its mask are the size of the
// screen) between the end of the splash and the home screen coming in.
void prepareHomePictures(app::AppContext& ctx) {
    const platform::Files& files = ctx.sys.files;
    for (const char* name : {kTownPicture, kLogo, kLoupe})
        platform::Image::prepare(files.path(Dir::Resource, name));
    platform::Image::prepareMask(files.path(Dir::Resource, kTownMask));
    prepareTilePictures(ctx);
}

}  // namespace

platform::SceneFactory makeAccueil(app::AppContext& ctx) {
    auto keeper = std::make_shared<SearchFieldKeeper>(ctx);
    ctx.ports.home.install(keeper);
    ctx.sys.stage.whenDrawn(
        [&ctx](double) { ctx.sys.loop.after(kPrepareAfter, [&ctx] { prepareHomePictures(ctx); }); });
    return [&ctx, keeper] { return std::make_unique<PAGE_Accueil>(ctx, keeper); };
}

}  // namespace screens::home
