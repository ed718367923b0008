/*
 * Paints a whole stage into an image and saves all or part of it as PNG. renderFrame makes the
 * image and renderInto fills it: background first, then the stage's children in order, then the
 * overlay on top. The two saving functions start from renderFrame, so even a small area costs a
 * full repaint.
 */
#include "platform/render/Renderer.h"

#include <cmath>

#include "platform/render/ImageBackend.h"
#include "platform/render/Paint.h"
#include "platform/render/PoolThread.h"
#include "platform/render/TreePainter.h"

namespace platform::render {

// Painted on a thread of Qt's pool, as the frame renderer paints a frame this large, so that both
// give the same pixels (see PoolThread.h).
void renderInto(QImage& target, const Stage& stage, double scale, const OverlayPainter& overlay) {
    beginImageFrame();
    const auto paint = [&] {
        target.fill(qcolor(stage.background));
        QPainter p(&target);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::TextAntialiasing);
        p.scale(scale, scale);
        // Without culling data the tree painter looks up no records, so nothing is skipped or
        // reused from an earlier frame.
        TreePainter tree(p, target.rect(), nullptr, nullptr);
        for (auto& c : stage.children()) tree.drawObject(*c);
        if (overlay) overlay(p);
    };
    // A false result means that paint has not run, so it runs here and the target is painted
    // exactly once.
    if (!paintOnPoolThread(paint)) paint();
}

QImage renderFrame(const Stage& stage, double scale, const OverlayPainter& overlay) {
    const auto& a = stage.area();
    // Rounded up so that a partly covered last pixel is kept: a width of 321 at scale 1.5 is
    // 481.5, which gives 482 pixels.
    QImage img(static_cast<int>(std::ceil(a.width * scale)), static_cast<int>(std::ceil(a.height * scale)),
               QImage::Format_ARGB32_Premultiplied);
    renderInto(img, stage, scale, overlay);
    return img;
}

bool saveFrame(const Stage& stage, const std::string& path, double scale, const OverlayPainter& overlay) {
    return renderFrame(stage, scale, overlay).save(QString::fromStdString(path), "PNG");
}

bool captureArea(const Stage& stage, const Bounds& area, const std::string& path, double scale) {
    QImage full = renderFrame(stage, scale);
    QRect r = QRectF(area.xMin * scale, area.yMin * scale, area.width() * scale, area.height() * scale)
                  .toAlignedRect()
                  .intersected(full.rect());
    if (r.isEmpty()) return false;
    return full.copy(r).save(QString::fromStdString(path), "PNG");
}

}  // namespace platform::render
