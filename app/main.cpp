/*
 * Runs the app's start-up sequence once, in a fixed order, and leaves the rest to callbacks.
 * runMain resets the session and edition values first, then sets the look, fonts, menu entry and
 * town, and only then sends the start-up requests and builds the side menu. The last steps draw
 * the splash and start the timers and the launch gate, which share one LaunchState. The helpers
 * pass data on through ctx, which the delayed callbacks hold by reference, so it must outlive the
 * run loop's work.
 */
#include "app/main.h"

#include <cmath>
#include <memory>

#include "app/AppOptions.h"
#include "app/BackKey.h"
#include "app/ContestCheck.h"
#include "app/LaunchGate.h"
#include "app/ProductTable.h"
#include "app/SystemBars.h"
#include "app/TownStore.h"
#include "app/scene/SceneNames.h"

namespace app {

namespace {

void setFirstValues(AppContext& ctx) {
    EditionConfig& config = ctx.config;
    Session& session = ctx.session;
    const platform::Device& device = ctx.sys.device;
    config.rowTitleFont = platform::kSystemFontBold;
    config.firebaseAnalyticsEnabled = false;
    // These stage sizes serve only the first steps: setContentSize replaces both later in runMain.
    ctx.globals.W = ctx.sys.stage.viewableWidth();
    ctx.globals.H = ctx.sys.stage.viewableHeight();
    session.isSimulator = device.systemInfo().isSimulator;
    session.isPush = 0;
    session.isTaveloUserConnected = false;
    session.userThemes.clear();
    session.testJSON = DownloadFlags{};
    for (ContentSlot& slot : ctx.slots.all()) slot.reported = false;
    // Every device that is not Android counts as iOS.
    session.systInfo = device.isAndroid() ? "Android" : "iOS";
    ctx.sys.device.setBadgeNumber(0);
}

void setPlatformLook(AppContext& ctx) {
    platform::Device& device = ctx.sys.device;
    device.setStatusBar(platform::StatusBarMode::Translucent);
    setUsualSystemBars(ctx);
}

void setFonts(AppContext& ctx) {
    MyApp& a = ctx.myapp;
    a.theme = "widget_theme_ios7";
    if (ctx.sys.device.isAndroid()) {
        // The italic names repeat the upright ones here, so text set in italic still gets a font
        // name.
        a.fontRegular = "Droid Sans";
        a.fontBold = "Droid Sans Bold";
        a.fontItalic = "Droid Sans";
        a.fontBoldItalic = "Droid Sans Bold";
    } else {
        a.fontRegular = "HelveticaNeue-Light";
        a.fontBold = "HelveticaNeue";
        a.fontItalic = "HelveticaNeue-LightItalic";
        a.fontBoldItalic = "Helvetica-BoldItalic";
    }
}

// "Acces Commercant" goes in front of the last entry, so that "Autres villes" stays last.
void addMerchantAccess(EditionConfig& g) {
    MenuEntry e;
    e.name = "Acces Commercant";
    e.pageAdress = scene::LOGIN_commercant;
    e.options = "";
    // The empty case is apart because end() - 1 does not exist in an empty list. Entries A, B, C
    // become A, B, Acces Commercant, C; each call adds another entry, so it must run once.
    g.btnmenu.insert(g.btnmenu.empty() ? g.btnmenu.end() : g.btnmenu.end() - 1, std::move(e));
}

void readTown(AppContext& ctx) {
    ctx.options.listevilles.clear();
    // The text "null" stands for no chosen town and stays when the store has none.
    ctx.session.maville = "null";
    if (auto town = TownStore(ctx.sys.files).currentTown()) ctx.session.maville = *town;
}

void showBlankOverlay(AppContext& ctx) {
    platform::OverlayOptions o;
    o.isModal = true;
    o.effect = platform::Effect::Fade;
    o.time = 400;
    ctx.sys.scenes.showOverlay(scene::PAGE_Blank, o);
}

void startPush(AppContext& ctx) {
    ctx.ports.push->start();
    // The flag is read when the timer fires, not now: setFirstValues has set it to false, and a
    // value set within these two seconds still counts.
    ctx.sys.loop.after(2000, [&ctx] {
        if (ctx.config.firebaseAnalyticsEnabled) ctx.sys.device.setAnalyticsEnabled(true);
    });
}

// The content area and the height of the full-screen backgrounds, from the screen's pixel size.
void setContentSize(AppContext& ctx) {
    const auto& info = ctx.sys.device.systemInfo();
    // An unknown pixel width would divide by zero, so it falls back to 1.5, which keeps the 320 by
    // 480 area.
    const double ratio = info.pixelWidth > 0 ? static_cast<double>(info.pixelHeight) / info.pixelWidth : 1.5;
    double w = 320, h = 480;
    // The shorter fit stays fixed and the other side grows, rounded up so that no strip is left
    // bare. A 750 by 1334 screen has ratio 1.779 and gives 320 by 570; a 1640 by 2360 one has
    // ratio 1.439 and gives 334 by 480.
    if (ratio > 1.5) {
        h = std::ceil(320 * ratio);
    } else if (ratio < 1.5) {
        w = std::ceil(480 / ratio);
    }
    ctx.globals.W = w;
    ctx.globals.H = h;
    // From ratio 2 the background follows the content: 1080 by 2160 gives 640. Below that it is
    // 570 whatever h is.
    ctx.session.bgImgHeight = ratio >= 2 ? h : 570;
}

void startMenuListeners(AppContext& ctx) {
    ctx.ports.sideMenu->startListeners();
    ctx.ports.sideMenu->startIconAnimation();
    ctx.ports.sideMenu->createHider();
}

}  // namespace

void runMain(AppContext& ctx, LaunchArgs args) {
    const platform::Files& files = ctx.sys.files;
    TownStore(files).purgeCachesWithoutTown();
    setFirstValues(ctx);
    setPlatformLook(ctx);
    installBackKey(ctx);
    setFonts(ctx);
    // Comes before the side menu is built, so that the entry is already in btnmenu by then.
    addMerchantAccess(ctx.config);
    readTown(ctx);
    resetProductTable(files);
    sendAppOptions(ctx);
    createFavouritesTable(files);
    ctx.ports.sideMenu->build();
    ctx.session.isjeuxconcours = false;
    sendContestCheck(ctx);
    // The side menu has just been built, so the scenes are raised to lie above it.
    ctx.sys.scenes.stageGroup().toFront();
    showBlankOverlay(ctx);
    ctx.globals.launchArgs = std::move(args);
    ctx.session.canShowPush = 0;
    startPush(ctx);
    ctx.sys.loop.seed(static_cast<uint32_t>(ctx.sys.loop.wallSeconds()));
    setContentSize(ctx);
    // Both timers and the gate receive this same object, so what one records the others see;
    // shared ownership keeps it alive for as long as one of them holds it.
    auto state = std::make_shared<LaunchState>();
    ctx.ports.splash->draw();
    startMenuListeners(ctx);
    startSplashMinimumTimer(ctx, state);
    startLoadErrorTimer(ctx, state);
    installLaunchGate(ctx, state);
    ctx.session.backfromfiche = "";
}

}  // namespace app
