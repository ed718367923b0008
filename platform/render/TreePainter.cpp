#include "platform/render/TreePainter.h"

#include <algorithm>
#include <cstring>

#include "platform/render/ImageBackend.h"
#include "platform/render/Paint.h"

namespace platform::render {
namespace {

// A cached group image larger than this many frames is not kept.
constexpr int64_t kMaxLayerPixels = 4LL * 1080 * 1920;
// A picture larger than this on the frame is drawn directly.
constexpr int64_t kMaxPicturePixels = 1080LL * 1920;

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

// Keeps the image drawn of the object, with what it was drawn for.
void keepLayer(Record& rec, QImage layer, const QTransform& world, const QRect& area) {
    rec.layer = std::move(layer);
    rec.layerWorld = world;
    rec.layerArea = area;
    rec.layerValid = true;
}

}  // namespace

void copyPixels(const QImage& from, const QRect& area, QImage& to, QPoint at) {
    const qsizetype fromOffset = static_cast<qsizetype>(area.left()) * 4;
    const qsizetype toOffset = static_cast<qsizetype>(at.x()) * 4;
    const size_t bytes = static_cast<size_t>(area.width()) * 4;
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(to.scanLine(at.y() + y) + toOffset, from.constScanLine(area.top() + y) + fromOffset,
                    bytes);
}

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
    if (rec && !rec->captureArea.isEmpty()) takeBackdrop(*rec);
    if (o.scalesAsImage && o.isGroup() && !o.mask && drawScaledImage(o, rec)) return;
    if (o.isGroup() && !o.mask && !(rec && o.cacheAsImage)) {
        // A plain group sets only the transform and the opacity its children are drawn with (each
        // child leaves the painter as it found it): those two are put back as they were, which
        // costs far less than saving and restoring the painter's whole state.
        const QTransform parent = p_.worldTransform();
        const double parentOpacity = p_.opacity();
        p_.setWorldTransform(qtransform(o.localTransform()), true);
        p_.setOpacity(parentOpacity * std::clamp(o.alpha, 0.0, 1.0));
        drawChildren(o);
        p_.setWorldTransform(parent);
        p_.setOpacity(parentOpacity);
        return;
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

// What is drawn so far is all that lies beneath the group: those pixels of its area are kept.
void TreePainter::takeBackdrop(Record& rec) {
    const auto* device = dynamic_cast<const QImage*>(p_.device());
    if (device && device->rect().contains(rec.captureArea)) {
        if (rec.backdrop.size() != rec.captureArea.size())
            rec.backdrop = QImage(rec.captureArea.size(), QImage::Format_ARGB32_Premultiplied);
        copyPixels(*device, rec.captureArea, rec.backdrop, QPoint(0, 0));
        rec.backdropArea = rec.captureArea;
        rec.backdropValid = true;
        rec.drawn.clear();
    }
    rec.captureArea = QRect();
}

void TreePainter::drawContent(const DisplayObject& o, const Record* rec) {
    if (!o.isGroup()) {
        if (rec && rec->order < culling_->minOrder) return;
        if (stats_) ++stats_->objectsDrawn;
        if (o.kind() == DisplayObject::Kind::Image &&
            drawPicture(static_cast<const Image&>(o), const_cast<Record*>(rec)))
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
    if (o.kind() == DisplayObject::Kind::Container) {
        p_.save();
        p_.setClipRect(qrect(*o.localBox()), Qt::IntersectClip);
    }
    for (auto& c : g.children()) drawObject(*c);
    if (o.kind() == DisplayObject::Kind::Container) p_.restore();
}

// The image lies on whole pixels, unscaled: smooth sampling changes none of its pixels, and
// without it Qt blends the image in one pass on this thread instead of splitting its rows among
// the threads of its pool (each drawing there a wake-up and a wait). Its pixels are drawn one for
// one whatever pixel ratio Qt gave it (an "@2x" file is read with a ratio of 2).
void TreePainter::composite(const QImage& layer, const QRect& area) {
    p_.save();
    p_.resetTransform();
    p_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (clipsExactOnes()) p_.setClipRect(culling_->area, Qt::IntersectClip);
    p_.drawImage(QRectF(area.topLeft(), QSizeF(layer.size())), layer, QRectF(layer.rect()));
    p_.restore();
}

QImage TreePainter::drawLayer(const DisplayObject& o, const QTransform& world, const QRect& area,
                              QImage reused) {
    QImage layer = reused.size() == area.size() ? std::move(reused)
                                                : QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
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
    // The last image of a changed or moved object is drawn over rather than made anew.
    QImage layer = drawLayer(o, world, area, rec ? std::move(rec->layer) : QImage());
    applyMask(layer, world * QTransform::fromTranslate(-area.left(), -area.top()), *o.mask, *maskImage,
              p_.renderHints(), rec ? &rec->maskScratch : nullptr);
    composite(layer, area);
    if (stats_) ++stats_->masksDrawn;
    if (rec) keepLayer(*rec, std::move(layer), world, area);
}

// A picture that is not turned is drawn into an image of its device area (onto transparency, with
// the painter's transform) and that image is copied in with the painter's opacity: the frame
// renderer keeps it while the picture and its place (up to whole-pixel moves) stay the same, so
// that neither a picture that fades nor one that moves by whole pixels is scaled from its file
// anew each frame (Qt scales a large one on its thread pool). Copied with an opacity, each pixel
// comes out as when the picture is drawn with it: the opacity scales the sample either way. A
// whole repaint draws it the same way, so that both give the same pixels whatever clips the copy
// (a container, the part painted); drawn directly, a picture comes out the same give or take a
// shade. A picture that lies at its file's size on whole pixels, untinted, would have the file's
// pixels in that image: the file is copied in instead (the splash's background, the size of the
// screen, needs no second image).
bool TreePainter::drawPicture(const Image& img, Record* rec) {
    const QTransform world = p_.worldTransform();
    if (world.m12() != 0 || world.m21() != 0) return false;
    const QImage* source = cachedImage(img.resolvedPath());
    if (!source) return false;
    const QRectF box = world.mapRect(qrect(*img.localBox()));
    const QRect area = box.toAlignedRect();
    if (!img.tint && box.topLeft() == QPointF(area.topLeft()) && area.size() == source->size() &&
        box.size() == QSizeF(source->size())) {
        composite(*source, area);
        if (stats_) ++stats_->picturesCopied;
        return true;
    }
    if (area.isEmpty() || static_cast<int64_t>(area.width()) * area.height() > kMaxPicturePixels)
        return false;
    if (rec && rec->layerValid && layerFits(*rec, world, area)) {
        composite(rec->layer, area);
        if (stats_) ++stats_->picturesReused;
        return true;
    }
    // The image of a picture that moved is drawn over rather than made anew.
    QImage layer = rec && rec->layer.size() == area.size()
                       ? std::move(rec->layer)
                       : QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHints(p_.renderHints());
        lp.setWorldTransform(world * QTransform::fromTranslate(-area.left(), -area.top()));
        drawSelf(lp, img);
    }
    composite(layer, area);
    if (stats_) ++stats_->picturesDrawn;
    if (rec) keepLayer(*rec, std::move(layer), world, area);
    return true;
}

// The group is drawn, with its place but at a scale of 1, into an image of its device area there
// (kept by the frame renderer while nothing in it changes and it moves by whole pixels only); the
// image is then drawn scaled about the group's origin, sampled smoothly, its edge (transparent)
// not anti-aliased so that Qt does not split the drawing among its threads.
bool TreePainter::drawScaledImage(const DisplayObject& o, Record* rec) {
    const QTransform parent = p_.worldTransform();
    const QTransform rest = qtransform(Affine::trs(o.x, o.y, o.rotation, 1, 1)) * parent;
    if (rest.m12() != 0 || rest.m21() != 0) return false;
    const QRect area = frameArea(o, rest);
    const QRect whole = rest.mapRect(qrect(o.boundsIn(Affine{}))).toAlignedRect();
    // Cut by the frame's edge, the image would lack what the scale brings in.
    if (area.isEmpty() || area != whole) return false;
    const double opacity = p_.opacity() * std::clamp(o.alpha, 0.0, 1.0);
    const bool reuse = rec && rec->layerValid && layerFits(*rec, rest, area);
    QImage drawn;
    if (!reuse) drawn = drawLayer(o, rest, area, rec ? std::move(rec->layer) : QImage());
    const QImage& image = reuse ? rec->layer : drawn;
    const QTransform scaled = rest.inverted() * qtransform(o.localTransform()) * parent;
    p_.save();
    p_.setWorldTransform(scaled);
    p_.setOpacity(opacity);
    p_.setRenderHint(QPainter::Antialiasing, false);
    if (clipsExactOnes() && !scaled.isScaling()) p_.setClipRect(culling_->area, Qt::IntersectClip);
    p_.drawImage(area.topLeft(), image);
    p_.restore();
    if (stats_) ++(reuse ? stats_->scaledReused : stats_->scaledDrawn);
    if (rec && !reuse) keepLayer(*rec, std::move(drawn), rest, area);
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
    keepLayer(rec, drawLayer(o, world, area), world, area);
    composite(rec.layer, area);
    if (stats_) ++stats_->layersDrawn;
}

}  // namespace platform::render
