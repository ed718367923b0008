#include "platform/qt/FrameFlush.h"

#include <QBackingStore>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "platform/render/TreePainter.h"

namespace platform {
namespace {

// A 32-bit pixel format whose memory a premultiplied frame's pixels are copied into unchanged by
// the source composition mode.
bool takesFramePixels(QImage::Format f) {
    return f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_RGB32;
}

// Whether a visible child widget lies over part of the region (the window's coordinates).
bool childOver(const QWidget& window, const QRegion& region) {
    for (const QObject* child : window.children()) {
        if (!child->isWidgetType()) continue;
        const auto* w = static_cast<const QWidget*>(child);
        if (!w->isWindow() && w->isVisible() && region.intersects(w->geometry())) return true;
    }
    return false;
}

}  // namespace

bool flushFrameRects(QWidget& window, const QImage& frame, const std::vector<QRect>& rects, double ratio) {
    QWindow* handle = window.windowHandle();
    QBackingStore* store = window.backingStore();
    if (!handle || !store || !handle->isExposed() || handle->surfaceType() != QSurface::RasterSurface ||
        frame.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const int scale = static_cast<int>(std::lround(ratio));
    if (scale < 1 || ratio != scale) return false;

    // Each rectangle widened to whole window pixels; the device pixels they cover are copied.
    QRegion region;
    std::vector<QRect> device;
    device.reserve(rects.size());
    const QRect bounds = frame.rect();
    for (const QRect& r : rects) {
        const QRect d = r & bounds;
        if (d.isEmpty()) continue;
        const int x0 = d.left() / scale, y0 = d.top() / scale;
        const int x1 = (d.right() + scale) / scale, y1 = (d.bottom() + scale) / scale;
        region += QRect(x0, y0, x1 - x0, y1 - y0);
        device.push_back(QRect(x0 * scale, y0 * scale, (x1 - x0) * scale, (y1 - y0) * scale) & bounds);
    }
    if (device.empty()) return true;
    if (childOver(window, region)) return false;

    store->beginPaint(region);
    QPaintDevice* target = store->paintDevice();
    auto* image = target && target->devType() == QInternal::Image ? static_cast<QImage*>(target) : nullptr;
    if (!image || image->size() != frame.size() || !takesFramePixels(image->format())) {
        store->endPaint();
        return false;
    }
    for (const QRect& d : device) render::copyPixels(frame, d, *image, d.topLeft());
    store->endPaint();
    store->flush(region, handle);
    return true;
}

}  // namespace platform
