/*
 * Turns display objects into QPainter calls, and fades finished layers by mask images. drawSelf
 * picks the drawing by the object's kind, sets brush and pen for the shapes and hands images and
 * texts to their own functions; it applies neither the object's transform nor its alpha, so the
 * painter must already carry both. applyMask works on pixels instead: it draws the mask into an
 * image of the layer's size, then scales each layer pixel by the mask pixel at the same place.
 */
#include "platform/render/Paint.h"

#include <algorithm>
#include <utility>

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/render/ImageBackend.h"
#include "platform/render/TextBackend.h"

namespace platform::render {

// The extra alpha multiplies before the clamp: 0.8 with 0.5 gives 0.4. The clamp matters because
// fromRgbF does not accept an alpha outside 0 to 1.
QColor qcolor(const Color& c, double extraAlpha) {
    return QColor::fromRgbF(static_cast<float>(std::clamp(c.r, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.g, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.b, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.a * extraAlpha, 0.0, 1.0)));
}

QTransform qtransform(const Affine& t) {
    // QTransform takes these as m11, m12, m21, m22, dx, dy, so x' = a*x + c*y + tx and y' = b*x +
    // d*y + ty.
    return QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

QRectF qrect(const Bounds& b) {
    return QRectF(b.xMin, b.yMin, b.width(), b.height());
}

namespace {

// Sets both brush and pen in each case, as the painter may still hold those of the object drawn
// before. A zero stroke width needs NoPen: Qt would draw a pen of width 0 as a one-pixel line.
void setBrushAndPen(QPainter& p, const DisplayObject& o) {
    p.setBrush(o.hasFill ? QBrush(qcolor(o.fill)) : Qt::NoBrush);
    if (o.strokeWidth > 0) {
        QPen pen(qcolor(o.stroke));
        pen.setWidthF(o.strokeWidth);
        // Keeps the corners of a stroked rectangle sharp; Qt's default join cuts them off.
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
    } else {
        p.setPen(Qt::NoPen);
    }
}

void drawImage(QPainter& p, const Image& img) {
    const QImage* q = cachedImage(img.resolvedPath());
    if (!q) return;
    QRectF box = qrect(*img.localBox());
    if (!img.tint) {
        p.drawImage(box, *q);
        return;
    }
    // Shares the cached pixels until the painter below opens on it, which makes a copy, so the
    // cached image keeps its own colours.
    QImage tinted = *q;
    QPainter tp(&tinted);
    // An opaque tint multiplies the colours (a channel of 200 under a tint of 0.5 becomes 100) but
    // also fills the transparent pixels. The DestinationIn pass then cuts the result back to the
    // source's alpha.
    tp.setCompositionMode(QPainter::CompositionMode_Multiply);
    tp.fillRect(tinted.rect(), qcolor(*img.tint));
    tp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    tp.drawImage(0, 0, *q);
    tp.end();
    p.drawImage(box, tinted);
}

}  // namespace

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
            // The painter is shared with the objects drawn next, whose curves and slanted edges
            // need the hint on again.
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
            // Ends the line exactly at its end points; Qt's default square cap would add half the
            // stroke width at each end.
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            QPolygonF poly;
            for (auto& pt : line.points()) poly << QPointF(pt.x, pt.y);
            p.drawPolyline(poly);
            break;
        }
        case DisplayObject::Kind::Image:
            drawImage(p, static_cast<const Image&>(o));
            break;
        case DisplayObject::Kind::Text:
            drawText(p, static_cast<const Text&>(o));
            break;
        default:
            break;
    }
}

void applyMask(QImage& layer, const QTransform& toLayer, const Mask& mask, const QImage& maskImage,
               QPainter::RenderHints hints, QImage* scratch) {
    QImage own;
    QImage& maskLayer = scratch ? *scratch : own;
    if (maskLayer.size() != layer.size())
        maskLayer = QImage(layer.size(), QImage::Format_ARGB32_Premultiplied);
    // Black has luminance 0, so pixels the mask does not reach, or where it is transparent, hide
    // the layer. The fill also wipes the previous mask from a reused scratch image.
    maskLayer.fill(Qt::black);
    {
        // Lives in its own block so that painting has ended before the rows are read below.
        QPainter mp(&maskLayer);
        // Sampled smoothly, but its edge not anti-aliased: a mask's border is black, like the
        // pixels around it, so its edge pixels come out black either way, give or take a shade
        // where the border is thin at a small scale. Anti-aliased, the edge makes Qt split the
        // drawing among threads (a wake-up and a wait each time a badge is drawn).
        mp.setRenderHints(hints & ~QPainter::Antialiasing);
        // Qt applies the transform set last to the coordinates first: the mask is centred on its
        // origin, scaled, moved by its offset, then taken to the layer's pixels. A mask 100 units
        // wide with xScale 2 and x 10 spans -90 to 110 in the object's frame.
        mp.setWorldTransform(toLayer);
        mp.translate(mask.x, mask.y);
        mp.scale(mask.xScale, mask.yScale);
        mp.drawImage(QPointF(-maskImage.width() / 2.0, -maskImage.height() / 2.0), maskImage);
    }
    const int width = layer.width(), height = layer.height();
    for (int y = 0; y < height; ++y) {
        auto* lrow = reinterpret_cast<QRgb*>(layer.scanLine(y));
        const auto* mrow = reinterpret_cast<const QRgb*>(std::as_const(maskLayer).constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int lum = qGray(mrow[x]);
            if (lum == 255) continue;
            const QRgb px = lrow[x];
            // The pixels are premultiplied, so the colours must shrink along with the alpha. With
            // a luminance of 128, (200, 100, 0, 255) becomes (100, 50, 0, 128). The shortcuts for
            // 255 and 0 give what the formula would.
            lrow[x] = lum == 0 ? 0
                               : qRgba(qRed(px) * lum / 255, qGreen(px) * lum / 255, qBlue(px) * lum / 255,
                                       qAlpha(px) * lum / 255);
        }
    }
}

}  // namespace platform::render
