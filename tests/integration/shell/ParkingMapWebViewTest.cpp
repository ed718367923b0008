// The car parks screen's map on the desktop host against the demo server: the page the screen
// writes from the demo's car parks and their figures, shown by a real web view (Qt WebEngine,
// offscreen) with Leaflet 1.5.1 served on loopback under its published digests. Each car park gets a
// marker showing its figure in the label of its colour class; the map is framed on them. The test
// writes what the user sees under "Carte" to build/screenshots/ and checks its pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "demo/DemoServer.h"
#include "desktop/DemoEdition.h"
#include "platform/qt/DesktopHost.h"
#include "platform/render/Renderer.h"
#include "platform/widget/TabBar.h"
#include "screens/AppAssembly.h"
#include "screens/merchants/PAGE_Parking.h"

namespace {

namespace fs = std::filesystem;

template <class T>
T* findIn(platform::DisplayObject& object) {
    if (auto* t = dynamic_cast<T*>(&object)) return t;
    if (auto* g = dynamic_cast<platform::Group*>(&object)) {
        for (const auto& child : g->children())
            if (auto* t = findIn<T>(*child)) return t;
    }
    return nullptr;
}

class ParkingMapWebView : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tavelo-parkings-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dataDir = pattern;
        platform::DesktopOptions options;
        options.dataDir = dataDir;
        options.scale = 1;
        host = std::make_unique<platform::DesktopHost>(options);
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

    screens::merchants::PAGE_Parking* screen() const {
        return dynamic_cast<screens::merchants::PAGE_Parking*>(host->scenes.getScene("PAGE_Parking"));
    }

    QWebEngineView* widget() const {
        for (auto* v : host->window()->findChildren<QWebEngineView*>())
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

    std::string dataDir;
    std::unique_ptr<platform::DesktopHost> host;
    std::unique_ptr<app::AppContext> ctx;
};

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

TEST_F(ParkingMapWebView, EachCarParkOfTheDemoGetsAMarkerInTheColourOfItsFigure) {
    demo::DemoServer server;
    const demo::DemoAddresses addresses = server.start();
    ASSERT_TRUE(server.servesParkingLeaflet())
        << "Leaflet 1.5.1 is missing from the build: ./setup build (or LEAFLET_VERSION=1.5.1 "
           "tools/leaflet/fetch.sh build/leaflet-1.5.1)";
    app::EditionConfig config(desktop::demoHosts(addresses));
    config.mapSources = desktop::demoMapSources(addresses);
    ctx = std::make_unique<app::AppContext>(host->platform(), std::move(config));
    ctx->session.maville = "Toutes";
    screens::assembleApp(*ctx);
    host->window()->show();
    host->scenes.gotoScene("PAGE_Parking", {platform::Effect::None, 0});

    // The user picks "Carte" before the car parks have come.
    ASSERT_TRUE(pumpUntil([&] { return screen() && screen()->view(); }, 5000));
    auto* tabs = findIn<platform::TabBar>(*screen()->view());
    ASSERT_TRUE(tabs);
    tabs->setSelected(1, true);
    ASSERT_TRUE(pumpUntil([&] { return screen()->mapView() != nullptr; }, 20000)) << "no map was made";
    ASSERT_TRUE(pumpUntil([&] { return widget() != nullptr; }, 10000));
    ASSERT_TRUE(pumpUntil([&] { return evaluate(QStringLiteral("typeof L")) == "object"; }, 20000))
        << "Leaflet 1.5.1 was refused: its digest differs from the published file's";
    EXPECT_EQ(evaluate(QStringLiteral("L.version.split('+')[0]")), "1.5.1");  // "1.5.1+build.2e3e0ffb"

    const auto count = evaluate(QStringLiteral("String(locations.length)"));
    ASSERT_TRUE(count);
    EXPECT_EQ(*count, "11");
    ASSERT_TRUE(pumpUntil(
        [&] {
            return evaluate(QStringLiteral(
                       "String(document.querySelectorAll('.leaflet-marker-icon').length)")) == count;
        },
        10000));
    // Each marker's label: the figure, in the class its count calls for.
    EXPECT_EQ(
        evaluate(QStringLiteral(
            "var icons = document.querySelectorAll('.leaflet-marker-icon'); var bad = [];"
            "for (var k = 0; k < locations.length; k++) {"
            "  var f = locations[k][3], n = /^[0-9]+$/.test(f) ? +f : -1;"
            "  var want = n >= 20 ? 'color-green' : n >= 10 ? 'color-orange' : 'color-red';"
            "  var i = icons[k].querySelector('i');"
            "  if (!i || !i.classList.contains(want) || i.getAttribute('number') !== (n >= 0 ? f : '-'))"
            "    bad.push(locations[k][0]);"
            "} bad.join('|')")),
        "");
    EXPECT_EQ(evaluate(QStringLiteral(
                  "String(document.querySelectorAll('.leaflet-marker-icon i.color-red').length > 0)")),
              "true");
    // The car park whose name holds double quotes is there, as named.
    EXPECT_EQ(evaluate(QStringLiteral(
                  "String(Array.prototype.some.call(document.querySelectorAll('.leaflet-marker-icon'),"
                  " function (m) { return m.title === 'PARKING \"LE BELVÉDÈRE\"'; }))")),
              "true");
    // Framed on the markers, not at zoom 0.
    EXPECT_NE(evaluate(QStringLiteral("String(map.getZoom())")), "0");
    EXPECT_EQ(evaluate(QStringLiteral("String(map.getBounds().contains(mapBounds))")), "true");

    ASSERT_TRUE(pumpUntil(
        [&] {
            auto n = evaluate(QStringLiteral("document.querySelectorAll('img.leaflet-tile-loaded').length"));
            return n && *n != "0";
        },
        10000));
    pumpUntil([] { return false; }, 1500);
    auto* view = widget();
    ASSERT_TRUE(view);
    const QImage picture = view->grab().toImage();
    EXPECT_GT(shareOf(picture, QColor(0xf3, 0xed, 0xe3)), 0.1) << "the town's ground is not drawn";
    EXPECT_GT(shareOf(picture, QColor(0xff, 0x00, 0x00)) + shareOf(picture, QColor(0x00, 0x80, 0x00)) +
                  shareOf(picture, QColor(0xff, 0x8d, 0x00)),
              0.0005)
        << "no figure label is drawn";
    const auto b = screen()->mapView()->bounds();
    const std::string path = std::string(TAVELO_BUILD_DIR) + "/screenshots/parkings-map-desktop-demo.png";
    fs::create_directories(fs::path(path).parent_path());
    EXPECT_TRUE(platform::render::saveFrame(host->stage, path, 2, [&](QPainter& p) {
        p.drawImage(QRectF(b.xMin, b.yMin, b.width(), b.height()), picture);
    }));

    // A popup's "Y aller" link reaches the app as the address after the page's own, which the app
    // opens outside (the view is listened to here instead).
    std::vector<std::string> reported;
    screen()->mapView()->setListener([&](const platform::WebEvent& e) { reported.push_back(e.url); });
    EXPECT_EQ(
        evaluate(QStringLiteral(
            "var m = null; map.eachLayer(function (l) { if (!m && l.getPopup && l.getPopup()) m = l; });"
            "m.openPopup(); document.querySelector('.leaflet-popup-content a').click(); 'clicked'")),
        "clicked");
    EXPECT_TRUE(pumpUntil(
        [&] {
            for (const auto& u : reported)
                if (u.find("#http://maps.google.com/maps?saddr=XXXXXXX&daddr=") != std::string::npos)
                    return true;
            return false;
        },
        5000))
        << "the link was not reported";
}

}  // namespace
