#include "platform/render/TreePainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ImageBackend.h"
#include "platform/render/Paint.h"

namespace platform::render {
namespace {

// A cached group image larger than this many frames is not kept.
constexpr int64_t kMaxLayerPixels = 4LL * 1080 * 1920;

// Whether a group drawn into an image and composited gives the very pixels of drawing it
// directly: its first child is an opaque rectangle under all the others, so that nothing in the
// image is blended with what lies beneath it.
bool hasOpaqueBase(const DisplayObject& o) {
    const auto& kids = static_cast<const Group&>(o).children();
    if (kids.empty()) return false;
    const DisplayObject& base = *kids.front();
    if (base.kind() != DisplayObject::Kind::Rect || !base.isVisible || base.alpha < 1 || !base.hasFill ||
        base.fill.a < 1 || base.mask || base.rotation != 0 || base.strokeWidth > 0)
        return false;
    const Bounds all = o.boundsIn(Affine{});
    const Bounds own = base.boundsIn(base.localTransform());
    return own.xMin <= all.xMin && own.yMin <= all.yMin && own.xMax >= all.xMax && own.yMax >= all.yMax;
}

}  // namespace

QRect TreePainter::frameArea(const DisplayObject& o, const QTransform& world) const {
    return world.mapRect(qrect(o.boundsIn(Affine{}))).toAlignedRect().intersected(frame_);
}

void TreePainter::drawObject(const DisplayObject& o) {
    if (!o.isVisible || o.alpha <= 0) return;
    Record* rec = nullptr;
    if (culling_) {
        rec = recordOf(o, culling_->epoch);
        if (rec) {
            if (!rec->shown || rec->last < culling_->minOrder || !rec->rect.intersects(culling_->area))
                return;
        }
    }
    p_.save();
    p_.setWorldTransform(qtransform(o.localTransform()), true);
    p_.setOpacity(p_.opacity() * std::clamp(o.alpha, 0.0, 1.0));
    if (o.mask) {
        drawMasked(o, rec);
    } else if (rec && o.cacheAsImage && o.isGroup()) {
        drawCached(o, *rec);
    } else {
        drawContent(o, rec);
    }
    p_.restore();
}

void TreePainter::drawContent(const DisplayObject& o, const Record* rec) {
    if (!o.isGroup()) {
        if (rec && rec->order < culling_->minOrder) return;
        if (stats_) ++stats_->objectsDrawn;
        if (rec && o.kind() == DisplayObject::Kind::Image &&
            drawPicture(static_cast<const Image&>(o), *const_cast<Record*>(rec)))
            return;
        const QTransform& t = p_.worldTransform();
        if (clipsExactOnes() && o.kind() == DisplayObject::Kind::Rect && t.m12() == 0 && t.m21() == 0) {
            // Filled on whole pixels (see drawSelf): the clip changes none of its pixels.
            p_.save();
            p_.resetTransform();
            p_.setClipRect(culling_->area, Qt::IntersectClip);
            p_.setWorldTransform(t);
            drawSelf(p_, o);
            p_.restore();
            return;
        }
        drawSelf(p_, o);
        return;
    }
    drawChildren(o);
}

void TreePainter::drawChildren(const DisplayObject& o) {
    if (!o.isGroup()) return;
    const auto& g = static_cast<const Group&>(o);
    const bool container = o.kind() == DisplayObject::Kind::Container;
    const QRect outer = unclipped_;
    if (container) {
        p_.save();
        p_.setClipRect(qrect(*o.localBox()), Qt::IntersectClip);
        const QTransform& t = p_.worldTransform();
        if (t.m12() != 0 || t.m21() != 0) {
            unclipped_ = QRect();
        } else {
            // The whole pixels inside the clip, however its fractional edges are rounded.
            const QRectF r = t.mapRect(qrect(*o.localBox()));
            unclipped_ &=
                QRect(QPoint(static_cast<int>(std::ceil(r.left())), static_cast<int>(std::ceil(r.top()))),
                      QPoint(static_cast<int>(std::floor(r.right())) - 1,
                             static_cast<int>(std::floor(r.bottom())) - 1));
        }
    }
    for (auto& c : g.children()) drawObject(*c);
    if (container) {
        p_.restore();
        unclipped_ = outer;
    }
}

void TreePainter::composite(const QImage& layer, const QRect& area, double opacity) {
    p_.save();
    p_.resetTransform();
    if (opacity >= 0) p_.setOpacity(opacity);
    if (clipsExactOnes()) p_.setClipRect(culling_->area, Qt::IntersectClip);
    p_.drawImage(area.topLeft(), layer);
    p_.restore();
}

QImage TreePainter::drawLayer(const DisplayObject& o, const QTransform& world, const QRect& area) {
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter lp(&layer);
    lp.setRenderHints(p_.renderHints());
    lp.setWorldTransform(world * QTransform::fromTranslate(-area.left(), -area.top()));
    if (!o.isGroup()) {
        drawSelf(lp, o);
        if (stats_) ++stats_->objectsDrawn;
    }
    TreePainter inner(lp, layer.rect(), nullptr, stats_);
    inner.drawChildren(o);
    return layer;
}

// The object is drawn into an image of its own bounds, and each pixel is kept in proportion to
// the mask's luminance there. The image is kept while the object and its mask stay the same.
void TreePainter::drawMasked(const DisplayObject& o, Record* rec) {
    const QImage* maskImage = cachedImage(o.mask->path);
    if (!dynamic_cast<QImage*>(p_.device()) || !maskImage) {
        drawContent(o, nullptr);
        return;
    }
    const QTransform world = p_.worldTransform();
    const QRect area = frameArea(o, world);
    if (area.isEmpty()) return;
    if (rec && rec->layerValid && layerFits(*rec, world, area)) {
        composite(rec->layer, area);
        if (stats_) ++stats_->masksReused;
        return;
    }
    QImage layer = drawLayer(o, world, area);
    applyMask(layer, world * QTransform::fromTranslate(-area.left(), -area.top()), *o.mask, *maskImage,
              p_.renderHints());
    composite(layer, area);
    if (stats_) ++stats_->masksDrawn;
    if (rec) {
        rec->layer = std::move(layer);
        rec->layerWorld = world;
        rec->layerArea = area;
        rec->layerValid = true;
    }
}

// A picture drawn smaller than its file (an icon scaled down from a large file: Qt scales it anew,
// on its thread pool, each time it is drawn) is kept in an image of its device area, drawn there
// onto transparency with the painter's transform and opacity, and copied in while it, its place
// and its opacity stay the same; it is drawn directly while it changes or moves. Scaled down, Qt
// gives the same pixels at any whole-pixel offset, so the copy is the very picture a whole repaint
// draws, and a copy clipped to the part painted changes none of its pixels. A picture scaled up
// (sampled by a shade differently at another offset), turned, or cut by a container's or the
// frame's edge (a cut changes the samples) is drawn directly.
bool TreePainter::drawPicture(const Image& img, Record& rec) {
    const QTransform world = p_.worldTransform();
    if (world.m12() != 0 || world.m21() != 0 || rec.contentChanged || rec.moved) return false;
    const QImage* source = cachedImage(img.resolvedPath());
    if (!source) return false;
    const QRectF box = world.mapRect(qrect(*img.localBox()));
    if (box.width() > source->width() || box.height() > source->height()) return false;
    const QRect area = box.toAlignedRect();
    if (area.isEmpty() || !unclipped_.contains(area)) return false;
    const double opacity = p_.opacity();
    if (!rec.layerValid || !layerFits(rec, world, area) || rec.layerOpacity != opacity) {
        rec.layer = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        rec.layer.fill(Qt::transparent);
        QPainter lp(&rec.layer);
        lp.setRenderHints(p_.renderHints());
        lp.setOpacity(opacity);
        lp.setWorldTransform(world * QTransform::fromTranslate(-area.left(), -area.top()));
        drawSelf(lp, img);
        rec.layerWorld = world;
        rec.layerArea = area;
        rec.layerOpacity = opacity;
        rec.layerValid = true;
        if (stats_) ++stats_->picturesDrawn;
    } else if (stats_) {
        ++stats_->picturesReused;
    }
    composite(rec.layer, area, 1);
    return true;
}

// A group cached as an image is composited from it while nothing in it changed and it moved by
// whole pixels only; it is drawn into a new image once it has stood still for a frame, and drawn
// directly while it changes or moves.
void TreePainter::drawCached(const DisplayObject& o, Record& rec) {
    if (p_.opacity() < 1 || !hasOpaqueBase(o)) {
        drawChildren(o);
        return;
    }
    const QTransform world = p_.worldTransform();
    const QRect area = frameArea(o, world);
    if (area.isEmpty()) return;
    if (rec.layerValid && layerFits(rec, world, area)) {
        composite(rec.layer, area);
        if (stats_) ++stats_->layersReused;
        return;
    }
    const int64_t pixels = static_cast<int64_t>(area.width()) * area.height();
    if (rec.contentChanged || rec.moved || pixels > kMaxLayerPixels) {
        rec.layer = QImage();
        rec.layerValid = false;
        drawChildren(o);
        return;
    }
    rec.layer = drawLayer(o, world, area);
    rec.layerWorld = world;
    rec.layerArea = area;
    rec.layerValid = true;
    composite(rec.layer, area);
    if (stats_) ++stats_->layersDrawn;
}

}  // namespace platform::render
