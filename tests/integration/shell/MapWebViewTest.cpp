// The map overlay on the desktop host: the page it writes, shown by a real web view (Qt WebEngine,
// offscreen). Each test writes the overlay as the user sees it to build/screenshots/: the frame the
// app draws with the web view's own picture in the map area.
//
// By default the page takes Leaflet from the public package CDN and its tiles from the tile service,
// which only a machine with outside access reaches. On the demo edition, as the desktop's --demo
// runs it, both come from the demo server: the published Leaflet files (which `setup` fetches into
// the build) under their integrity digests, and the server's own tiles around the edition's towns.
#include <gtest/gtest.h>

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
#include "demo/DemoServer.h"
#include "desktop/DemoEdition.h"
#include "platform/display/Shapes.h"
#include "platform/qt/DesktopHost.h"
#include "platform/render/Renderer.h"
#include "screens/AppAssembly.h"
#include "shell/overlays/MapPage.h"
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
    }
    void startApp(app::EditionConfig config = app::EditionConfig()) {
        ctx = std::make_unique<app::AppContext>(host->platform(), std::move(config));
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
    startApp();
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

// The share of a picture's pixels within a few levels of a colour.
double shareOf(const QImage& picture, QColor colour) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    long hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= 3 && std::abs(c.green() - colour.green()) <= 3 &&
                std::abs(c.blue() - colour.blue()) <= 3)
                ++hits;
        }
    return image.isNull() ? 0 : static_cast<double>(hits) / (image.width() * image.height());
}

TEST_F(MapWebView, OnTheDemoLeafletDrawsTheMarkerAndItsPopupOverTheTowns) {
    demo::DemoServer server;
    const demo::DemoAddresses addresses = server.start();
    ASSERT_TRUE(server.servesLeaflet()) << "the Leaflet files are missing from the build: ./setup build (or "
                                           "tools/leaflet/fetch.sh build/leaflet)";
    app::EditionConfig config(desktop::demoHosts(addresses));
    config.mapSources = desktop::demoMapSources(addresses);
    startApp(std::move(config));

    // A shop in the middle of the edition's town, its name written to break the page if it could.
    platform::Params shop = kPlace;
    shop["latitude"] = "61.1030731";
    shop["longitude"] = "5.7302919";
    auto web = openMap(shop);
    ASSERT_TRUE(web);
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
    // The tiles under it came from the demo server, and the marker's picture with them.
    ASSERT_TRUE(pumpUntil(
        [&] {
            auto n = evaluate(QStringLiteral("document.querySelectorAll('img.leaflet-tile-loaded').length"));
            return n && *n != "0";
        },
        10000))
        << "no tile was loaded";
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('img.leaflet-tile-loaded').src.indexOf(%1)")
                           .arg(QString::fromStdString(shell::jsString(addresses.www + "demo/tiles/")))),
              "0");
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('.leaflet-marker-icon').complete && "
                                      "document.querySelector('.leaflet-marker-icon').naturalWidth > 0")),
              "true");
    pumpUntil([] { return false; }, 1500);
    // What the user sees: the town's built-up ground and its streets around the marker.
    auto* view = widget();
    ASSERT_TRUE(view);
    const QImage picture = view->grab().toImage();
    EXPECT_GT(shareOf(picture, QColor(0xf3, 0xed, 0xe3)), 0.2) << "the town's ground is not drawn";
    shoot("map-overlay-desktop-demo", *web);
}

}  // namespace
