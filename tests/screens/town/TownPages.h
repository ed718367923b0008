#pragma once

// The town's pages on the whole app: the city page with its two tabs, the contest page and the
// getting-around page, over a stand-in home screen, with a scripted server that serves the town's
// photo list and photos.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "app/BackKey.h"
#include "app/kit/ImageNames.h"
#include "app/town/CityPhotos.h"
#include "screens/town/PAGE_LaVille.h"
#include "shell/frames/ScreenFrame.h"
#include "tests/support/AppHarness.h"
#include "tests/support/AppParts.h"

namespace towntest {

using platform::Dir;
using platform::Json;
using platform::ScriptedReply;

// A PNG of w x h pixels in one colour.
inline std::string pngBytes(int w, int h, QColor colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A photo address of the town's photo server.
inline std::string photoUrl(const std::string& name) {
    return "https://www.tavelo-app.fr/medias/ville/" + name;
}

// The reply of the photo script listing these addresses.
inline std::string photoList(const std::vector<std::string>& addresses) {
    Json list = Json::object();
    for (std::size_t i = 0; i < addresses.size(); ++i)
        list["comm" + std::to_string(i + 1)] = Json::array({addresses[i], "Selbrine"});
    return list.dump();
}

// A phone whose content area is 320 by 480 points.
inline platform::HeadlessOptions phone480(const std::string& platformName = "Android") {
    platform::HeadlessOptions o = apptest::device(platformName);
    o.pixelWidth = 640;
    o.pixelHeight = 960;
    return o;
}

class TownApp : public apptest::AppHarness {
  public:
    explicit TownApp(platform::HeadlessOptions options = apptest::device()) : AppHarness(std::move(options)) {
        assemble();
        app::installBackKey(ctx);
        standIn("PAGE_Accueil", {.title = "Accueil", .menuScreen = true});
        ctx.options.infoville.ville = "Selbrine";
    }

    // The label of exactly this text, also one out of sight; null when there is none.
    platform::Text* label(const std::string& text) const {
        for (auto* t : host.texts(true))
            if (t->text() == text) return t;
        return nullptr;
    }
    double headerBottom() const { return 50 + host.device.systemInfo().statusBarHeight; }
    // The back arrow beside the menu button.
    void tapBack() {
        tap(22.5 + ctx.config.posxbtnreturn, 25 + host.device.systemInfo().statusBarHeight);
        advance(600);
    }

    // ---- The city page
    screens::town::PAGE_LaVille* cityPage() const {
        return apptest::scene<screens::town::PAGE_LaVille>(host.scenes, "PAGE_LaVille");
    }
    const screens::town::CityGallery* gallery() const {
        auto* page = cityPage();
        return page ? page->gallery() : nullptr;
    }
    // The bottom of the tab bar: the grid's top.
    double tabsBottom() const { return headerBottom() + 20 + 30; }
    // Opens the page as its tile does and lets the Informations tab open.
    void openCity(double wait = 600) {
        host.scenes.removeScene("PAGE_LaVille", true);
        host.scenes.gotoScene("PAGE_LaVille", {platform::Effect::None, 0});
        advance(wait);
    }
    void pressTab(const std::string& label) {
        const double y = tabsBottom() - 15;
        tap(label == "Informations" ? ctx.globals.W / 4 : 3 * ctx.globals.W / 4, y);
        advance(1);
    }
    // The cache file of a photo, relative to the temporary directory.
    static std::string cacheFile(const std::string& address) {
        return std::string(app::kCityPhotoFolder) + "/" + app::extractImageName(address);
    }
    void cache(const std::string& address, QColor colour = QColor(40, 120, 200)) {
        ctx.sys.files.makeFolder(Dir::Temporary, app::kCityPhotoFolder);
        ASSERT_TRUE(ctx.sys.files.write(Dir::Temporary, cacheFile(address), pngBytes(120, 90, colour)));
    }
    std::vector<std::string> folder() const {
        auto names = ctx.sys.files.list(Dir::Temporary, app::kCityPhotoFolder);
        std::sort(names.begin(), names.end());
        return names;
    }
    // The photo's last path segment, the script name the scripted server knows it by.
    static std::string segment(const std::string& address) { return address.substr(address.rfind('/') + 1); }
    void servePhoto(const std::string& address, double delayMs = 10, QColor colour = QColor(200, 80, 40)) {
        net().serveFile(segment(address), pngBytes(160, 100, colour), delayMs);
    }
    std::size_t downloads(const std::string& address) {
        std::size_t n = 0;
        for (const auto& r : net().log())
            if (r.url == address) ++n;
        return n;
    }
    // The centre of the grid cell (column c, row r).
    platform::Point cell(int c, int r) const { return {80.0 * c + 40, tabsBottom() + 80.0 * r + 40}; }
};

class TownTest : public ::testing::Test, public TownApp {
  protected:
    explicit TownTest(platform::HeadlessOptions options = apptest::device()) : TownApp(std::move(options)) {}
};

}  // namespace towntest
