/*
 * Builds the white page that section tests fill, and turns rendered frames into pixels they can
 * sample. Each build takes the new page's scroll view and empties the section list before running
 * the test's fill callback, so that callback can add sections at once. A frame goes through a PNG
 * file and comes back as a QImage.
 */
#include "tests/screens/merchants/sections/SectionsScene.h"

#include <cmath>
#include <filesystem>

#include "platform/display/Shapes.h"
#include "shell/detail/DetailPage.h"

namespace sectiontest {

void Sections::buildPage(platform::Group& view) {
    auto ground = std::make_shared<platform::Rect>(ctx.globals.W, ctx.globals.H);
    ground->anchorX = ground->anchorY = 0;
    ground->setFillColor({1, 1, 1, 1});
    view.insert(ground);
    shell::DetailPage page(ctx, view, kPageTop);
    page_ = page.scrollRef();
    sections_.clear();
    if (fill_) fill_();
    stack();
}

void Sections::photoBackdrop() {
    auto band = std::make_shared<platform::Rect>(ctx.globals.W, std::ceil(ctx.globals.W * 2 / 3));
    band->anchorX = band->anchorY = 0;
    band->setFillColor(platform::Color::grey(0.5));
    content().insert(band);
}

QImage Sections::shot(const std::string& name) const {
    const std::string file = std::string(TAVELO_BUILD_DIR) + "/screenshots/" + name + ".png";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // A failed capture gives a null image.
    if (!host.screenshot(file)) return {};
    return QImage(QString::fromStdString(file));
}

QColor pixelAt(const QImage& shot, const platform::HeadlessHost& host, double x, double y) {
    // Points are scaled to rendered pixels: at a render scale of 2, (10, 20) reads pixel (20, 40).
    const double k = host.options.renderScale;
    return shot.pixelColor(static_cast<int>(x * k), static_cast<int>(y * k));
}

bool near(const QColor& got, const app::Rgb& want) {
    return std::abs(got.redF() - want.r) < 0.03 && std::abs(got.greenF() - want.g) < 0.03 &&
           std::abs(got.blueF() - want.b) < 0.03;
}

}  // namespace sectiontest
