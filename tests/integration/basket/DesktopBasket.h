#pragma once

// The desktop host's real web views (Qt WebEngine, offscreen) against the demo edition site over
// loopback: the whole app assembled on the desktop host, a plain scene under the basket overlay,
// the demo's scripts asked as the app asks them, a finger on the stage and a clock that waits.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/AppContext.h"
#include "app/BackKey.h"
#include "app/scene/SceneNames.h"
#include "demo/DemoServer.h"
#include "platform/qt/DesktopHost.h"
#include "platform/qt/QtHttp.h"
#include "screens/AppAssembly.h"
#include "shell/basket/BasketSite.h"
#include "shell/basket/BasketStatus.h"
#include "shell/kit/Header.h"
#include "shell/kit/PageFrame.h"
#include "tests/support/AppParts.h"
#include "tests/support/DemoPeer.h"
#include "tests/support/DesktopWebEngine.h"

namespace desktopbasket {

using Json = nlohmann::json;

using webengine::webEngineProblem;

inline constexpr const char* kPlainScene = "TEST_Plain";

struct PlainScreen : platform::Scene {
    explicit PlainScreen(app::AppContext& c) : ctx(c) {}
    void create(platform::Group& view, const platform::Params&) override {
        view.insert(shell::createbackground(ctx));
    }
    app::AppContext& ctx;
};

class DesktopBasket : public ::testing::Test {
  protected:
    void SetUp() override {
        if (auto problem = webEngineProblem()) GTEST_SKIP() << "Qt WebEngine cannot start here: " << *problem;
        addresses = server.start();
        std::string pattern = (std::filesystem::temp_directory_path() / "tavelo-basket-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dataDir = pattern;
        platform::DesktopOptions o;
        o.dataDir = dataDir;
        host = std::make_unique<platform::DesktopHost>(o);
        ctx = std::make_unique<app::AppContext>(host->platform(),
                                                app::EditionConfig(demopeer::hostsOf(addresses)));
        screens::assembleApp(*ctx);
        app::installBackKey(*ctx);
        host->scenes.registerScene(kPlainScene, [this] { return std::make_unique<PlainScreen>(*ctx); });
        host->scenes.gotoScene(kPlainScene, {platform::Effect::None, 0});
        settle(50);
    }

    void TearDown() override {
        ctx.reset();
        host.reset();
        server.stop();
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
    }

    bool waitFor(const std::function<bool()>& done, double ms = 20000) {
        return webengine::waitOnDesktop(*host, done, ms);
    }
    void settle(double ms) {
        waitFor([] { return false; }, ms);
    }

    Json script(const std::string& name, const std::string& body) {
        httplib::Client www(addresses.www.substr(0, addresses.www.size() - 1));
        auto r = www.Post("/app/requestbdd/" + name, body, "application/x-www-form-urlencoded");
        EXPECT_TRUE(r && r->status == 200) << name;
        return r ? Json::parse(r->body, nullptr, false) : Json();
    }

    bool overlayShown() const { return host->scenes.overlayName() == app::scene::PAGE_WebviewPanier; }
    bool overlayShowsBasketPage() const {
        auto web = apptest::basketWebView(ctx->sys.scenes);
        return web && web->currentUrl().find("/panier/?appli=true") != std::string::npos;
    }
    bool served(const std::string& scriptName) const {
        for (const auto& r : server.requestLog())
            if (r.script == scriptName && r.status > 0 && r.status < 400) return true;
        return false;
    }
    void tap(double x, double y) {
        host->stage.touch(platform::TouchPhase::Began, x, y, 0, host->loop.now());
        settle(30);
        host->stage.touch(platform::TouchPhase::Ended, x, y, 0, host->loop.now());
        settle(30);
    }
    void tapBackToShopping() { tap(ctx->globals.W - 50, shell::statusBarHeight(*ctx) + 25); }
    bool buttonShown() const {
        return apptest::basket(*ctx).button().btnPanier() &&
               apptest::basket(*ctx).button().btnPanier()->alpha == 1;
    }

    // What the start-up does 3 s after the gate opens.
    void preload() {
        host->scenes.loadScene(app::scene::PAGE_WebviewPanier, false,
                               platform::Params{{"theTitle", "Mon Panier"}});
        ctx->ports.basket->createPanier();
        ctx->ports.basket->updateBtnPanier(0);
        ctx->ports.basket->getDataPanier(shell::basketStatusAddress(ctx->config) +
                                         "&contenu=" + std::string(demo::DemoServer::kEmptyBasketSummary));
    }

    demo::DemoServer server;
    demo::DemoAddresses addresses;
    std::string dataDir;
    std::unique_ptr<platform::DesktopHost> host;
    std::unique_ptr<app::AppContext> ctx;
};

}  // namespace desktopbasket
