#include "platform/render/ChangeScan.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/render/ImageBackend.h"

namespace platform::render {
namespace {

// Pixels added around every object's box: anti-aliased edges and rounding.
constexpr int kMarginPx = 2;
// Only opaque rectangles at least this part of the frame hide what lies beneath them.
constexpr int kCoverFraction = 16;

Affine localOf(const DisplayObject& o) {
    if (o.rotation == 0) return Affine{o.xScale, 0, 0, o.yScale, o.x, o.y};
    return o.localTransform();
}

bool sameAffine(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameMask(const std::optional<Mask>& a, const std::optional<Mask>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->path == b->path && a->xScale == b->xScale && a->yScale == b->yScale && a->x == b->x &&
                  a->y == b->y);
}

bool samePoints(const std::vector<Point>& a, const std::vector<Point>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Point& p, const Point& q) { return p.x == q.x && p.y == q.y; });
}

template <class T>
bool store(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

bool storeBox(Bounds& field, const Bounds& b) {
    if (field.xMin == b.xMin && field.yMin == b.yMin && field.xMax == b.xMax && field.yMax == b.yMax)
        return false;
    field = b;
    return true;
}

// Stores where the object is placed in its parent (its position, scale, rotation and alpha); true
// when any of it differs from what was there.
bool updatePlace(Record& r, const DisplayObject& o) {
    bool changed = false;
    changed |= store(r.x, o.x);
    changed |= store(r.y, o.y);
    changed |= store(r.xScale, o.xScale);
    changed |= store(r.yScale, o.yScale);
    changed |= store(r.rotation, o.rotation);
    changed |= store(r.alpha, o.alpha);
    return changed;
}

// Stores the rest of the object's look; true when any of it differs from what was there.
bool updateLook(Record& r, const DisplayObject& o) {
    bool changed = false;
    changed |= store(r.cacheAsImage, o.cacheAsImage);
    changed |= store(r.scalesAsImage, o.scalesAsImage);
    if (!sameMask(r.mask, o.mask)) {
        r.mask = o.mask;
        changed = true;
    }
    if (o.mask) changed |= store(r.maskVersion, imageVersion(o.mask->path));
    const auto kind = o.kind();
    if (kind == DisplayObject::Kind::Group) return changed;
    changed |= storeBox(r.box, o.localBox().value_or(Bounds{}));
    if (kind == DisplayObject::Kind::Container) return changed;
    changed |= store(r.fill, o.fill);
    changed |= store(r.hasFill, o.hasFill);
    changed |= store(r.stroke, o.stroke);
    changed |= store(r.strokeWidth, o.strokeWidth);
    switch (kind) {
        case DisplayObject::Kind::RoundedRect:
            changed |= store(r.cornerRadius, static_cast<const RoundedRect&>(o).cornerRadius);
            break;
        case DisplayObject::Kind::Line: {
            const auto& pts = static_cast<const Line&>(o).points();
            if (!samePoints(r.points, pts)) {
                r.points = pts;
                changed = true;
            }
            break;
        }
        case DisplayObject::Kind::Image: {
            const auto& img = static_cast<const Image&>(o);
            changed |= store(r.image, img.resolvedPath());
            changed |= store(r.imageVersion, imageVersion(img.resolvedPath()));
            changed |= store(r.tint, img.tint);
            break;
        }
        case DisplayObject::Kind::Text:
            changed |= store(r.textRevision, static_cast<const Text&>(o).revision());
            break;
        default:
            break;
    }
    return changed;
}

// How far the object may draw outside its box, in its own units.
double inkOutside(const DisplayObject& o) {
    double out = std::max(0.0, o.strokeWidth);
    if (o.kind() == DisplayObject::Kind::Text) out += 0.35 * static_cast<const Text&>(o).options().fontSize;
    return out;
}

QRect clampRect(double x0, double y0, double x1, double y1) {
    static constexpr double kLimit = 1 << 24;
    if (!(x0 <= x1) || !(y0 <= y1)) return QRect();
    auto c = [](double v) { return static_cast<int>(std::clamp(v, -kLimit, kLimit)); };
    return QRect(QPoint(c(x0), c(y0)), QPoint(c(x1) - 1, c(y1) - 1));
}

// The device pixels that the box, grown by `grow` of its own units, may touch under `world`.
QRect outerRect(const Affine& world, Bounds box, double grow) {
    box.xMin -= grow;
    box.yMin -= grow;
    box.xMax += grow;
    box.yMax += grow;
    const Bounds b = world.mapBounds(box);
    return clampRect(std::floor(b.xMin) - kMarginPx, std::floor(b.yMin) - kMarginPx,
                     std::ceil(b.xMax) + kMarginPx, std::ceil(b.yMax) + kMarginPx);
}

}  // namespace

bool layerFits(const Record& r, const QTransform& now, const QRect& area) {
    const QTransform& then = r.layerWorld;
    if (now.m11() != then.m11() || now.m12() != then.m12() || now.m21() != then.m21() ||
        now.m22() != then.m22())
        return false;
    const double dx = now.dx() - then.dx(), dy = now.dy() - then.dy();
    const double ix = std::round(dx), iy = std::round(dy);
    constexpr double kExact = 1e-7;
    if (std::abs(dx - ix) > kExact || std::abs(dy - iy) > kExact) return false;
    return area == r.layerArea.translated(static_cast<int>(ix), static_cast<int>(iy));
}

std::vector<QRect> ChangeScan::damage() const {
    std::vector<QRect> out;
    out.reserve(damage_.size());
    for (const Cover& d : damage_) {
        const bool hidden = std::any_of(covers.begin(), covers.end(), [&](const Cover& c) {
            return c.order > d.order && c.rect.contains(d.rect);
        });
        if (!hidden) out.push_back(d.rect);
    }
    return out;
}

Record& ChangeScan::recordFor(const DisplayObject& o, bool& fresh) {
    auto* r = static_cast<Record*>(o.renderRecord.get());
    fresh = !r || r->epoch != epoch_;
    if (!r) {
        auto made = std::make_shared<Record>();
        r = made.get();
        o.renderRecord = std::move(made);
    } else if (fresh) {
        *r = Record{};
    }
    r->epoch = epoch_;
    return *r;
}

void ChangeScan::run(const Stage& stage) {
    bool fresh = false;
    Record& rec = recordFor(stage, fresh);
    if (fresh || rec.fill != stage.background) add(frame_, 0);
    rec.fill = stage.background;
    rec.shown = true;
    visitChildren(stage, rec, Affine{scale_, 0, 0, scale_, 0, 0}, 1, frame_, false, false);
}

ChangeScan::Visit ChangeScan::visit(const DisplayObject& o, const Affine& parentWorld, double parentOpacity,
                                    const QRect& clip, bool inUnit, bool clipped) {
    bool fresh = false;
    Record& rec = recordFor(o, fresh);
    const bool wasShown = !fresh && rec.shown;
    const QRect oldRect = wasShown ? rec.rect : QRect();
    if (!o.isVisible || o.alpha <= 0) {
        if (wasShown && !inUnit) add(oldRect, order_ - 1);
        rec.shown = false;
        rec.rect = QRect();
        rec.layer = QImage();
        rec.maskScratch = QImage();
        rec.layerValid = false;
        return {QRect(), wasShown, fresh};
    }
    const Affine world = parentWorld * localOf(o);
    const double opacity = parentOpacity * std::min(1.0, o.alpha);
    rec.order = order_++;
    // The object's place decides only where its cached image goes; its parent's picture changes.
    const bool placed = updatePlace(rec, o);
    bool changed = updateLook(rec, o) || !wasShown;
    const bool worldChanged = !wasShown || !sameAffine(world, rec.world) || opacity != rec.opacity;
    rec.world = world;
    rec.opacity = opacity;
    rec.moved = worldChanged;
    const bool unit = o.mask.has_value() || (o.scalesAsImage && o.isGroup());
    const bool report = !inUnit && !unit;
    QRect rect;
    if (o.isGroup()) {
        const Visit kids =
            visitChildren(static_cast<const Group&>(o), rec, world, opacity, clip, inUnit || unit, clipped);
        rect = kids.rect;
        changed |= kids.changed;
        if (report && !wasShown) add(rect, order_ - 1);
    } else {
        rect = outerRect(world, *o.localBox(), inkOutside(o)) & clip;
        if (report && (changed || placed || worldChanged || rect != oldRect)) {
            add(oldRect, rec.order);
            add(rect, rec.order);
        }
        if (report && !clipped) addCover(o, world, opacity, rec.order);
    }
    if (unit && !inUnit && (changed || placed || worldChanged || rect != oldRect)) {
        add(oldRect, order_ - 1);
        add(rect, order_ - 1);
    }
    if (changed) {
        rec.layer = QImage();
        rec.layerValid = false;
    }
    rec.contentChanged = changed;
    rec.rect = rect;
    rec.shown = true;
    rec.last = order_ - 1;
    return {rect, changed || placed, fresh};
}

ChangeScan::Visit ChangeScan::visitChildren(const Group& g, Record& rec, const Affine& world, double opacity,
                                            const QRect& clip, bool inUnit, bool clipped) {
    QRect childClip = clip;
    if (g.kind() == DisplayObject::Kind::Container) {
        childClip &= outerRect(world, *g.localBox(), 0);
        clipped = true;
    }
    // One list per depth, reused from group to group.
    if (scratch_.size() <= depth_) scratch_.resize(depth_ + 1);
    scratch_[depth_].clear();
    ++depth_;
    QRect rect;
    bool changed = false;
    for (const auto& c : g.children()) {
        const Visit v = visit(*c, world, opacity, childClip, inUnit, clipped);
        rect |= v.rect;
        changed |= v.changed;
        scratch_[depth_ - 1].push_back({c.get(), v.rect, v.fresh});
    }
    --depth_;
    changed |= compareChildren(rec, scratch_[depth_], !inUnit);
    return {rect, changed, false};
}

bool ChangeScan::compareChildren(Record& rec, const std::vector<Listed>& now, bool report) {
    auto& old = rec.children;
    const bool same = old.size() == now.size() && std::equal(old.begin(), old.end(), now.begin(),
                                                             [](const Record::Child& a, const Listed& b) {
                                                                 return a.object == b.object && !b.fresh;
                                                             });
    if (!same && report) {
        // A child that is new here (or new altogether), or that changed places with a sibling, is
        // drawn again where it is; a child that went is drawn away where it was.
        std::unordered_map<const DisplayObject*, size_t> oldIndex;
        oldIndex.reserve(old.size());
        for (size_t i = 0; i < old.size(); ++i) oldIndex.emplace(old[i].object, i);
        // Whatever went or moved lay within the group, drawn before what comes after it.
        const uint32_t order = order_ - 1;
        std::unordered_set<const DisplayObject*> kept;
        size_t last = 0;
        bool any = false;
        for (const auto& c : now) {
            auto it = c.fresh ? oldIndex.end() : oldIndex.find(c.object);
            if (it == oldIndex.end()) {
                add(c.rect, order);
                continue;
            }
            kept.insert(c.object);
            if (any && it->second < last) {
                add(c.rect, order);
                add(old[it->second].rect, order);
            } else {
                last = it->second;
                any = true;
            }
        }
        for (const auto& c : old)
            if (!kept.count(c.object)) add(c.rect, order);
    }
    old.resize(now.size());
    for (size_t i = 0; i < now.size(); ++i) old[i] = Record::Child{now[i].object, now[i].rect};
    return !same;
}

void ChangeScan::addCover(const DisplayObject& o, const Affine& world, double opacity, uint32_t order) {
    if (opacity < 1 || o.mask || world.b != 0 || world.c != 0) return;
    const Bounds b = world.mapBounds(*o.localBox());
    QRect inner;
    if (o.kind() == DisplayObject::Kind::Rect) {
        if (!o.hasFill || o.fill.a < 1 || o.strokeWidth > 0) return;
        // The pixels whose centres lie inside the rectangle by a quarter pixel at least: a
        // rectangle drawn on whole pixels fills those, whatever the rounding of its edges.
        inner = clampRect(std::ceil(b.xMin - 0.25), std::ceil(b.yMin - 0.25), std::floor(b.xMax + 0.25),
                          std::floor(b.yMax + 0.25));
    } else if (o.kind() == DisplayObject::Kind::Image) {
        // An opaque picture covers the pixels wholly inside it; its anti-aliased border is left out.
        inner = clampRect(std::ceil(b.xMin) + 1, std::ceil(b.yMin) + 1, std::floor(b.xMax) - 1,
                          std::floor(b.yMax) - 1);
    } else {
        return;
    }
    inner &= frame_;
    if (inner.isEmpty()) return;
    const int64_t area = static_cast<int64_t>(inner.width()) * inner.height();
    if (area * kCoverFraction < static_cast<int64_t>(frame_.width()) * frame_.height()) return;
    // Whether a picture is opaque is asked last: the image cache is looked up by path.
    if (o.kind() == DisplayObject::Kind::Image) {
        const auto& img = static_cast<const Image&>(o);
        if ((img.tint && img.tint->a < 1) || !imageIsOpaque(img.resolvedPath())) return;
    }
    covers.push_back(Cover{inner, order});
}

}  // namespace platform::render
