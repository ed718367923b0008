// The map overlay on the desktop host: the page it writes, shown by a real web view (Qt WebEngine,
// offscreen). Each test writes the overlay as the user sees it to build/screenshots/: the frame the
// app draws with the web view's own picture in the map area.
//
// The page takes Leaflet from the public package CDN, which only a machine with outside access
// reaches. With TAVELO_LEAFLET_DIST set to a folder holding the published leaflet@1.3.4 files
// (leaflet.js, leaflet.css and images/, as `npm pack leaflet@1.3.4` unpacks them under
// package/dist), a second test serves them on loopback under the same integrity digests and checks
// the marker and its popup in the browser itself. Map tiles need the outside network in any case.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "app/AppContext.h"
#include "platform/display/Shapes.h"
#include "platform/qt/DesktopHost.h"
#include "platform/render/Renderer.h"
#include "screens/AppAssembly.h"
#include "shell/overlays/MapPage.h"
#include "tests/integration/platform/LoopbackServer.h"
#include "tests/support/AppParts.h"

namespace {

namespace fs = std::filesystem;

// A name that would break the page if it were written into it as it stands.
const char* kHostileName = "Chez \"Lulu\" \\ l'ami\n</script><b>gras</b> & fils";

class StandIn : public platform::Scene {
  public:
    void create(platform::Group& view, const platform::Params&) override {
        auto page = std::make_shared<platform::Rect>(320, 1000);
        page->anchorX = page->anchorY = 0;
        view.insert(page);
    }
};

class MapWebView : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tavelo-map-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dataDir = pattern;
        platform::DesktopOptions options;
        options.dataDir = dataDir;
        options.scale = 1;
        host = std::make_unique<platform::DesktopHost>(options);
        ctx = std::make_unique<app::AppContext>(host->platform());
        screens::assembleApp(*ctx);
        host->scenes.registerScene("PAGE_Commerces_Fiche", [] { return std::make_unique<StandIn>(); });
        host->window()->show();
        host->scenes.gotoScene("PAGE_Commerces_Fiche", {platform::Effect::None, 0});
    }
    void TearDown() override {
        ctx.reset();
        host.reset();
        std::error_code ec;
        if (!dataDir.empty()) fs::remove_all(dataDir, ec);
    }

    bool pumpUntil(const std::function<bool()>& done, int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (done()) return true;
        }
        return done();
    }

    // Opens the overlay for the place and waits until its web view has loaded the page.
    std::shared_ptr<platform::WebView> openMap(const platform::Params& commerce) {
        host->scenes.removeScene("PAGE_Commerces_Map");
        host->scenes.showOverlay("PAGE_Commerces_Map",
                                 {true, platform::Effect::Fade, 400, {{"commerce", commerce}}});
        if (!pumpUntil([&] { return apptest::mapView(ctx->sys.scenes) != nullptr; }, 5000)) return nullptr;
        auto web = std::dynamic_pointer_cast<platform::WebView>(apptest::mapView(ctx->sys.scenes));
        if (!web) return nullptr;
        web->setListener([this](const platform::WebEvent& e) {
            if (e.type == "loaded") loaded.push_back(e.url);
            if (e.isError()) errors.push_back(e.errorMessage);
        });
        return web;
    }

    QWebEngineView* widget() const {
        auto views = host->window()->findChildren<QWebEngineView*>();
        for (auto* v : views)
            if (v->isVisible()) return v;
        return nullptr;
    }

    std::optional<std::string> evaluate(const QString& script) {
        auto* view = widget();
        if (!view) return std::nullopt;
        std::optional<std::string> result;
        bool done = false;
        view->page()->runJavaScript(script, [&](const QVariant& v) {
            result = v.toString().toStdString();
            done = true;
        });
        pumpUntil([&] { return done; }, 10000);
        return result;
    }

    // The app's frame with the web view's picture in its place.
    void shoot(const std::string& name, const platform::WebView& web) {
        auto* view = widget();
        ASSERT_TRUE(view);
        const QImage picture = view->grab().toImage();
        const auto b = web.bounds();
        const std::string path = std::string(TAVELO_BUILD_DIR) + "/screenshots/" + name + ".png";
        fs::create_directories(fs::path(path).parent_path());
        EXPECT_TRUE(platform::render::saveFrame(host->stage, path, 2, [&](QPainter& p) {
            p.drawImage(QRectF(b.xMin, b.yMin, b.width(), b.height()), picture);
        }));
    }

    std::string dataDir;
    std::unique_ptr<platform::DesktopHost> host;
    std::unique_ptr<app::AppContext> ctx;
    std::vector<std::string> loaded, errors;
};

const platform::Params kPlace = {{"latitude", "45.56462"}, {"longitude", 5.91783},
                                 {"nom", kHostileName},    {"adresse", "4 rue des Halles"},
                                 {"cp", "73420"},          {"ville", "Selbrine"}};

TEST_F(MapWebView, TheWebViewShowsTheGeneratedPage) {
    auto web = openMap(kPlace);
    ASSERT_TRUE(web);
    ASSERT_TRUE(pumpUntil([&] { return !loaded.empty(); }, 30000)) << "the page did not load";
    EXPECT_EQ(loaded.front(), "file://" + ctx->sys.files.path(platform::Dir::Temporary, "map.html"));
    EXPECT_TRUE(errors.empty());
    // The page's own data reads back as the place's texts: nothing leaked out of its strings.
    EXPECT_EQ(evaluate(QStringLiteral("nom")), std::string(kHostileName));
    EXPECT_EQ(evaluate(QStringLiteral("String(latitude) + ',' + String(longitude)")), "45.56462,5.91783");
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('map') ? 'map' : 'none'")), "map");
    pumpUntil([] { return false; }, 1500);
    shoot("map-overlay-desktop", *web);
}

TEST_F(MapWebView, LeafletDrawsTheMarkerAndItsPopupAsPlainText) {
    const char* dist = std::getenv("TAVELO_LEAFLET_DIST");
    if (!dist || !fs::exists(fs::path(dist) / "leaflet.js"))
        GTEST_SKIP() << "TAVELO_LEAFLET_DIST does not name a folder of the published leaflet@1.3.4 files";

    LoopbackServer cdn;
    cdn.server.set_mount_point("/leaflet@1.3.4/dist", dist);
    cdn.server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Access-Control-Allow-Origin", "*");
    });
    cdn.start();

    auto web = openMap(kPlace);
    ASSERT_TRUE(web);
    ASSERT_TRUE(pumpUntil([&] { return !loaded.empty(); }, 30000));
    // The same page, Leaflet taken from loopback under the published digests.
    shell::LeafletSource source = shell::publishedLeaflet();
    source.cssUrl = cdn.url("/leaflet@1.3.4/dist/leaflet.css");
    source.jsUrl = cdn.url("/leaflet@1.3.4/dist/leaflet.js");
    ASSERT_TRUE(
        ctx->sys.files.write(platform::Dir::Temporary, "map.html",
                             shell::mapPageHtml(shell::readMapPlace(kPlace), ctx->config.maptoken, source)));
    loaded.clear();
    web->reload();
    ASSERT_TRUE(pumpUntil([&] { return !loaded.empty(); }, 30000));
    ASSERT_TRUE(pumpUntil([&] { return evaluate(QStringLiteral("typeof L")) == "object"; }, 10000))
        << "Leaflet was refused: its digest differs from the published file's";
    ASSERT_TRUE(pumpUntil(
        [&] {
            return evaluate(QStringLiteral("document.querySelectorAll('.leaflet-marker-icon').length")) ==
                   "1";
        },
        10000));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('.leaflet-popup-content b').textContent")),
              std::string(kHostileName));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('.leaflet-popup-content b').length")), "1");
    EXPECT_EQ(evaluate(QStringLiteral(
                  "document.querySelector('.leaflet-popup-content p').innerText.split('\\n')[1]")),
              "4 rue des Halles");
    pumpUntil([] { return false; }, 1500);
    shoot("map-overlay-desktop-leaflet", *web);
}

}  // namespace
