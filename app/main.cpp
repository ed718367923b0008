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

namespace app {

namespace {

void setFirstValues(AppContext& ctx) {
    EditionSettings& g = ctx.glob;
    const platform::Device& device = ctx.sys.device;
    g.rowTitleFont = platform::kSystemFontBold;
    g.firebaseAnalyticsEnabled = false;
    ctx.globals.W = ctx.sys.stage.viewableWidth();
    ctx.globals.H = ctx.sys.stage.viewableHeight();
    g.isSimulator = device.systemInfo().isSimulator;
    g.isPush = 0;
    g.activIDuser = false;
    g.isTaveloUserConnected = false;
    g.userThemes.clear();
    g.testJSON.clear();
    for (const char* flag : {"JSON_jc", "JSON_bp", "JSON_bp2", "JSON_bp3", "JSON_actu", "JSON_actu2",
                             "JSON_actu3", "JSON_cat"}) {
        g.testJSON[flag] = CompletionFlag{false};
    }
    g.systInfo = device.isAndroid() ? "Android" : "iOS";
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
void addMerchantAccess(EditionSettings& g) {
    MenuEntry e;
    e.name = "Acces Commercant";
    e.pageAdress = "LOGIN_commercant";
    e.options = "";
    g.btnmenu.insert(g.btnmenu.empty() ? g.btnmenu.end() : g.btnmenu.end() - 1, std::move(e));
}

void readTown(AppContext& ctx) {
    ctx.glob.listevilles.clear();
    ctx.glob.maville = "null";
    if (auto town = TownStore(ctx.sys.files).currentTown()) ctx.glob.maville = *town;
}

void showBlankOverlay(AppContext& ctx) {
    platform::OverlayOptions o;
    o.isModal = true;
    o.effect = platform::Effect::Fade;
    o.time = 400;
    ctx.sys.scenes.showOverlay("PAGE_Blank", o);
}

void startPush(AppContext& ctx) {
    ctx.ports.push->start();
    ctx.sys.loop.after(2000, [&ctx] {
        if (ctx.glob.firebaseAnalyticsEnabled) ctx.sys.device.setAnalyticsEnabled(true);
    });
}

// The content area and the height of the full-screen backgrounds, from the screen's pixel size.
void setContentSize(AppContext& ctx) {
    const auto& info = ctx.sys.device.systemInfo();
    const double ratio = info.pixelWidth > 0 ? static_cast<double>(info.pixelHeight) / info.pixelWidth : 1.5;
    double w = 320, h = 480;
    if (ratio > 1.5) {
        h = std::ceil(320 * ratio);
    } else if (ratio < 1.5) {
        w = std::ceil(480 / ratio);
    }
    ctx.globals.W = w;
    ctx.globals.H = h;
    ctx.glob.bgImgHeight = ratio >= 2 ? h : 570;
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
    addMerchantAccess(ctx.glob);
    readTown(ctx);
    resetProductTable(files);
    ctx.glob.setSlotTables();
    sendAppOptions(ctx);
    createFavouritesTable(files);
    ctx.ports.sideMenu->build();
    ctx.glob.isjeuxconcours = false;
    sendContestCheck(ctx);
    ctx.sys.scenes.stageGroup().toFront();
    showBlankOverlay(ctx);
    ctx.globals.launchArgs = std::move(args);
    ctx.glob.canShowPush = 0;
    startPush(ctx);
    ctx.sys.loop.seed(static_cast<uint32_t>(ctx.sys.loop.wallSeconds()));
    setContentSize(ctx);
    auto state = std::make_shared<LaunchState>();
    ctx.ports.splash->draw();
    startMenuListeners(ctx);
    startSplashMinimumTimer(ctx, state);
    startLoadErrorTimer(ctx, state);
    installLaunchGate(ctx, state);
    ctx.globals.backfromfiche = "";
}

}  // namespace app
