// The basket protocol against the demo edition site over loopback, in the desktop host's real web
// views (Qt WebEngine, offscreen): the add page in the basket overlay, the status page in the hidden
// view, one basket recognised by the cookie all the views share, and the count read back onto the
// basket button.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QWebEnginePage>
#include <QWebEngineProfile>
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

namespace {

using Json = nlohmann::json;

// Whether Qt WebEngine can load a page on this machine at all.
std::optional<std::string> webEngineProblem() {
    static std::optional<std::optional<std::string>> cached;
    if (cached) return *cached;
    QWebEngineProfile profile;
    QWebEnginePage page(&profile);
    bool finished = false, ok = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool success) {
        finished = true;
        ok = success;
    });
    page.setHtml(QStringLiteral("<p>probe</p>"));
    platform::RunLoop loop;
    platform::pumpUntil(
        loop, [&] { return finished; }, 30000);
    if (!finished || !ok) {
        cached = std::string("Qt WebEngine did not load a local page");
    } else {
        cached = std::optional<std::string>();
    }
    return *cached;
}

struct PlainScreen : platform::Scene {
    explicit PlainScreen(app::AppContext& c) : ctx(c) {}
    void create(platform::Group& view, const platform::Params&) override {
        view.insert(shell::createbackground(ctx));
    }
    app::AppContext& ctx;
};

// A product of the fixture that can be collected at its shop, without variants, found through the
// request folder as the product page finds it.
struct Orderable {
    int prodnum = 0, comnum = 0, stock = 0;
};

class BasketProtocol : public ::testing::Test {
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
        host->scenes.registerScene("PAGE_Catalogue_Fiche",
                                   [this] { return std::make_unique<PlainScreen>(*ctx); });
        host->scenes.gotoScene("PAGE_Catalogue_Fiche", {platform::Effect::None, 0});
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
        return platform::pumpUntil(
            host->loop,
            [&] {
                host->syncNatives();
                return done();
            },
            ms);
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

    Orderable orderable() {
        const std::string common = "cityCode=selbrine&VERS=20231019&maVille=Toutes";
        for (int cat = 1; cat <= 5; ++cat) {
            Json list =
                script("json_prod_multiV.php", "&" + common + "&cat=" + std::to_string(cat) + "&sscat=0");
            for (int n = 1; list.contains("comm" + std::to_string(n)); ++n) {
                const Json& p = list["comm" + std::to_string(n)];
                if (p.value("activDeclin", "") == "1" || p.contains("prixLabel") ||
                    p.value("CatalogSurplace", "") != "1")
                    continue;
                Orderable o;
                o.prodnum = p["idProd"].get<int>();
                Json one =
                    script("json_prod_multiV.php", "&" + common + "&idprod=" + std::to_string(o.prodnum));
                const Json& q = one["comm1"]["qtteStock"];
                o.stock = p.value("activStock", "") != "1" ? 100
                          : q.is_string()                  ? std::atoi(q.get<std::string>().c_str())
                                                           : q.get<int>();
                Json merchant = script("json.php", "whereFrom=comm&as=" + p["asCom"].get<std::string>() +
                                                       "&" + "cityCode=selbrine&VERS=20231019");
                o.comnum = merchant["comm1"][0].get<int>();
                if (o.stock >= 2) return o;
            }
        }
        ADD_FAILURE() << "no product to order";
        return {};
    }

    // The add address the product page builds for its click-and-collect button.
    std::string addAddress(const Orderable& o, int quantity) const {
        return shell::basketAddPage(ctx->config) +
               "?&app=true&cityCode=selbrine&VERS=20231019&idCommerce=" + std::to_string(o.comnum) +
               "&idProduit=" + std::to_string(o.prodnum) +
               "&typeAjout=ajoutPanierCC&quantite=" + std::to_string(quantity) +
               "&declinaison=&declinaisonNum=&siteV3=1";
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

TEST_F(BasketProtocol, AddingAProductInTheOverlayShowsItsCountOnTheBasketButton) {
    const Orderable product = orderable();
    preload();
    ASSERT_TRUE(waitFor([&] { return served("majMiniPanierAppli"); }));
    settle(300);
    EXPECT_FALSE(buttonShown()) << "a new visitor's basket is empty";

    // The product page's click-and-collect button: the add page, which leads to the basket page.
    shell::sendRequestPanier(*ctx, addAddress(product, 2));
    ASSERT_TRUE(waitFor([&] { return overlayShowsBasketPage(); })) << "the site added the product";
    EXPECT_TRUE(served("ajoutPanier"));

    // "Revenir à mes achats": the overlay closes and the hidden view reads the site's status.
    tapBackToShopping();
    ASSERT_TRUE(waitFor([&] { return !overlayShown() && ctx->session.nbProdPanier == 2; }))
        << "count read: "
        << (ctx->session.nbProdPanier ? std::to_string(*ctx->session.nbProdPanier) : "none");
    EXPECT_EQ(ctx->session.typePanier, "ajoutPanierCC");
    ASSERT_TRUE(waitFor([&] { return buttonShown(); }));
    EXPECT_EQ(apptest::basket(*ctx).button().btnPanierBadge()->text(), "2");
    // The site sent the summary URL-encoded: its Base64 padding arrived as "%3D".
    const std::string status = apptest::basket(*ctx).status().webViewDataPanier()->currentUrl();
    EXPECT_NE(status.find("contenu="), std::string::npos);
    EXPECT_TRUE(status.ends_with("%3D")) << status;

    // The basket button opens the same basket; emptied there, the button goes once the overlay closes.
    tap(ctx->globals.W - 40, ctx->globals.H - 50);
    ASSERT_TRUE(waitFor([&] { return overlayShowsBasketPage(); }));
    EXPECT_NE(host->scenes.overlay(), nullptr);
    apptest::basketWebView(ctx->sys.scenes)->request(ctx->config.CitySite() + "panier/vider/?siteV3=1");
    ASSERT_TRUE(waitFor([&] { return served("vider") && overlayShowsBasketPage(); }));
    EXPECT_TRUE(host->keys.dispatch({"back", platform::KeyPhase::Down}));
    ASSERT_TRUE(waitFor([&] { return !overlayShown() && !buttonShown() && !ctx->session.nbProdPanier; }));
    EXPECT_FALSE(ctx->session.typePanier);
}

}  // namespace
