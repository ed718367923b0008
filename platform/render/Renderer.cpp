#include "platform/render/Renderer.h"

#include <QPainterPath>
#include <cmath>

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/render/ImageBackend.h"
#include "platform/render/TextBackend.h"

namespace platform::render {
namespace {

QColor qcolor(const Color& c, double extraAlpha = 1) {
    return QColor::fromRgbF(static_cast<float>(std::clamp(c.r, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.g, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.b, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.a * extraAlpha, 0.0, 1.0)));
}

QTransform qtransform(const Affine& t) {
    return QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

QRectF qrect(const Bounds& b) {
    return QRectF(b.xMin, b.yMin, b.width(), b.height());
}

void drawObject(QPainter& p, const DisplayObject& o);

void setBrushAndPen(QPainter& p, const DisplayObject& o) {
    p.setBrush(o.hasFill ? QBrush(qcolor(o.fill)) : Qt::NoBrush);
    if (o.strokeWidth > 0) {
        QPen pen(qcolor(o.stroke));
        pen.setWidthF(o.strokeWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
    } else {
        p.setPen(Qt::NoPen);
    }
}

void drawSelf(QPainter& p, const DisplayObject& o) {
    switch (o.kind()) {
        case DisplayObject::Kind::Rect: {
            setBrushAndPen(p, o);
            // Axis-aligned rectangles are drawn on whole pixels: anti-aliased edges of two touching
            // rectangles at a fractional position would leave a light seam between them.
            const QTransform& t = p.worldTransform();
            const bool aligned = t.m12() == 0 && t.m21() == 0;
            if (aligned) p.setRenderHint(QPainter::Antialiasing, false);
            p.drawRect(qrect(*o.localBox()));
            if (aligned) p.setRenderHint(QPainter::Antialiasing, true);
            break;
        }
        case DisplayObject::Kind::RoundedRect: {
            setBrushAndPen(p, o);
            double r = static_cast<const RoundedRect&>(o).cornerRadius;
            p.drawRoundedRect(qrect(*o.localBox()), r, r);
            break;
        }
        case DisplayObject::Kind::Circle: {
            setBrushAndPen(p, o);
            p.drawEllipse(qrect(*o.localBox()));
            break;
        }
        case DisplayObject::Kind::Line: {
            const auto& line = static_cast<const Line&>(o);
            if (line.points().size() < 2 || line.strokeWidth <= 0) break;
            QPen pen(qcolor(line.stroke));
            pen.setWidthF(line.strokeWidth);
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            QPolygonF poly;
            for (auto& pt : line.points()) poly << QPointF(pt.x, pt.y);
            p.drawPolyline(poly);
            break;
        }
        case DisplayObject::Kind::Image: {
            const auto& img = static_cast<const Image&>(o);
            const QImage* q = cachedImage(img.resolvedPath());
            if (!q) break;
            QRectF box = qrect(*o.localBox());
            if (img.tint) {
                QImage tinted = *q;
                QPainter tp(&tinted);
                tp.setCompositionMode(QPainter::CompositionMode_Multiply);
                tp.fillRect(tinted.rect(), qcolor(*img.tint));
                tp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
                tp.drawImage(0, 0, *q);
                tp.end();
                p.drawImage(box, tinted);
            } else {
                p.drawImage(box, *q);
            }
            break;
        }
        case DisplayObject::Kind::Text:
            drawText(p, static_cast<const Text&>(o));
            break;
        default:
            break;
    }
}

void drawChildren(QPainter& p, const DisplayObject& o) {
    if (!o.isGroup()) return;
    const auto& g = static_cast<const Group&>(o);
    if (o.kind() == DisplayObject::Kind::Container) {
        p.save();
        p.setClipRect(qrect(*o.localBox()), Qt::IntersectClip);
    }
    for (auto& c : g.children()) drawObject(p, *c);
    if (o.kind() == DisplayObject::Kind::Container) p.restore();
}

// Draws the object into a layer, then keeps each pixel in proportion to the mask's luminance.
void drawMasked(QPainter& p, const DisplayObject& o) {
    QImage* device = dynamic_cast<QImage*>(p.device());
    const QImage* maskImg = cachedImage(o.mask->path);
    if (!device || !maskImg) {
        drawSelf(p, o);
        drawChildren(p, o);
        return;
    }
    const QTransform world = p.worldTransform();
    QImage layer(device->size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHints(p.renderHints());
        lp.setWorldTransform(world);
        drawSelf(lp, o);
        drawChildren(lp, o);
    }
    QImage maskLayer(device->size(), QImage::Format_ARGB32_Premultiplied);
    maskLayer.fill(Qt::black);
    {
        QPainter mp(&maskLayer);
        mp.setRenderHints(p.renderHints());
        mp.setWorldTransform(world);
        mp.translate(o.mask->x, o.mask->y);
        mp.scale(o.mask->xScale, o.mask->yScale);
        mp.drawImage(QPointF(-maskImg->width() / 2.0, -maskImg->height() / 2.0), *maskImg);
    }
    QRect area = world.mapRect(qrect(o.boundsIn(Affine{}))).toAlignedRect().intersected(layer.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* lrow = reinterpret_cast<QRgb*>(layer.scanLine(y));
        auto* mrow = reinterpret_cast<const QRgb*>(maskLayer.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            int lum = qGray(mrow[x]);
            QRgb px = lrow[x];
            lrow[x] = qRgba(qRed(px) * lum / 255, qGreen(px) * lum / 255, qBlue(px) * lum / 255,
                            qAlpha(px) * lum / 255);
        }
    }
    p.save();
    p.resetTransform();
    p.drawImage(area.topLeft(), layer, area);
    p.restore();
}

void drawObject(QPainter& p, const DisplayObject& o) {
    if (!o.isVisible || o.alpha <= 0) return;
    p.save();
    p.setWorldTransform(qtransform(o.localTransform()), true);
    p.setOpacity(p.opacity() * std::clamp(o.alpha, 0.0, 1.0));
    if (o.mask) {
        drawMasked(p, o);
    } else {
        drawSelf(p, o);
        drawChildren(p, o);
    }
    p.restore();
}

}  // namespace

void renderInto(QImage& target, const Stage& stage, double scale, const OverlayPainter& overlay) {
    target.fill(qcolor(stage.background));
    QPainter p(&target);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    p.scale(scale, scale);
    for (auto& c : stage.children()) drawObject(p, *c);
    if (overlay) overlay(p);
}

QImage renderFrame(const Stage& stage, double scale, const OverlayPainter& overlay) {
    const auto& a = stage.area();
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
