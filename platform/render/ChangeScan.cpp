#include "platform/render/ChangeScan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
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

// Whether two packed parts of a record hold the same bits (they hold doubles and whole numbers
// only, with no padding; a field set to the value it had compares the same).
template <class T>
bool samePacked(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(double) == 0);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Writes a field of a record only when it changes: a record left as it was stays clean in the
// caches, and is not written back to memory (the scan reads every record each frame).
template <class T>
void keep(T& field, const T& value) {
    if (!(field == value)) field = value;
}

Record::Place placeOf(const DisplayObject& o) {
    return {o.x, o.y, o.xScale, o.yScale, o.rotation, o.alpha};
}

constexpr uint64_t kHasFill = 1, kCacheAsImage = 2, kScalesAsImage = 4, kMask = 8, kTint = 16;

// The object's look that a plain comparison tells: its box, colours, stroke and flags, its mask's
// place, and what its kind adds (a rounded rectangle's corners, a text's revision, a picture's
// tint). A plain group has no box of its own (its extent is its children's).
Record::Look lookOf(const DisplayObject& o) {
    Record::Look l;
    const auto kind = o.kind();
    uint64_t flags = (o.hasFill ? kHasFill : 0) | (o.cacheAsImage ? kCacheAsImage : 0) |
                     (o.scalesAsImage ? kScalesAsImage : 0);
    if (o.mask) {
        flags |= kMask;
        l.maskXScale = o.mask->xScale;
        l.maskYScale = o.mask->yScale;
        l.maskX = o.mask->x;
        l.maskY = o.mask->y;
    }
    if (kind != DisplayObject::Kind::Group && kind != DisplayObject::Kind::Stage) {
        l.anchorX = o.anchorX;
        l.anchorY = o.anchorY;
        l.width = o.width();
        l.height = o.height();
    }
    if (!o.isGroup()) {
        l.fill = o.fill;
        l.stroke = o.stroke;
        l.strokeWidth = o.strokeWidth;
        switch (kind) {
            case DisplayObject::Kind::RoundedRect:
                l.cornerRadius = static_cast<const RoundedRect&>(o).cornerRadius;
                break;
            case DisplayObject::Kind::Image:
                if (const auto& tint = static_cast<const Image&>(o).tint) {
                    flags |= kTint;
                    l.tint = *tint;
                }
                break;
            case DisplayObject::Kind::Text:
                l.textRevision = static_cast<const Text&>(o).revision();
                break;
            default:
                break;
        }
    }
    l.flags = flags;
    return l;
}

// Whether the look kept in the record, besides its packed part, is still the object's: its
// mask's file and a line's points.
bool sameExtras(const Record& r, const DisplayObject& o) {
    if (o.mask && r.maskPath != o.mask->path) return false;
    return o.kind() != DisplayObject::Kind::Line ||
           samePoints(r.points, static_cast<const Line&>(o).points());
}

void storeExtras(Record& r, const DisplayObject& o) {
    if (o.mask) r.maskPath = o.mask->path;
    if (o.kind() == DisplayObject::Kind::Line) r.points = static_cast<const Line&>(o).points();
}

// Stores the versions of the files the object draws (its picture, its mask); true when either
// differs from what was there.
bool updateFiles(Record& r, const DisplayObject& o) {
    bool changed = false;
    if (o.mask) changed |= store(r.maskVersion, imageVersion(o.mask->path));
    if (o.kind() == DisplayObject::Kind::Image)
        changed |= store(r.imageVersion, imageVersion(static_cast<const Image&>(o).resolvedPath()));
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

// How far ahead of what it reads the scan asks for, in reads.
constexpr size_t kAhead = 12;
// The lines read of an object, of a record, of a list of children.
constexpr int kObjectLines = 8, kRecordLines = 7, kListLines = 2;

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

bool ChangeScan::changedBeneath(const Record& group) const {
    const QRect& area = group.backdropArea;
    return std::any_of(damage_.begin(), damage_.end(), [&](const Damage& d) {
        if (d.from >= group.order || !d.rect.intersects(area)) return false;
        // An opaque rectangle drawn over the change, and beneath the group, hides it there.
        const QRect there = d.rect & area;
        return std::none_of(covers.begin(), covers.end(), [&](const Cover& c) {
            return c.order > d.order && c.order < group.order && c.rect.contains(there);
        });
    });
}

std::vector<QRect> ChangeScan::damage() const {
    std::vector<QRect> out;
    out.reserve(damage_.size());
    for (const Damage& d : damage_) {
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
    keep(r->epoch, epoch_);
    return *r;
}

void ChangeScan::run(const Stage& stage, uint64_t epoch, double scale, QRect frame) {
    epoch_ = epoch;
    scale_ = scale;
    frame_ = frame;
    order_ = 1;
    damage_.clear();
    covers.clear();
    pulsing.clear();
    filesSeen_ = imageFileChanges();
    findHidingCover(stage);
    nextHidingCover_.reset();
    reads_.clear();
    ahead_ = 0;
    // The first reads of the last scan, asked for at once.
    for (; ahead_ < std::min(kAhead, lastRead_.size()); ++ahead_) {
        if (const char* c = static_cast<const char*>(lastRead_[ahead_].at))
            for (int line = 0; line < lastRead_[ahead_].lines; ++line) __builtin_prefetch(c + line * 64);
    }
    bool fresh = false;
    Record& rec = recordFor(stage, fresh);
    if (fresh || rec.look.fill != stage.background) add(frame_, 0, 0);
    rec.look.fill = stage.background;
    rec.shown = true;
    visitChildren(stage, rec, Affine{scale_, 0, 0, scale_, 0, 0}, 1, frame_, false, false, !fresh);
    hidingCover_ = nextHidingCover_;
    lastRead_.swap(reads_);
}

void ChangeScan::findHidingCover(const Stage& stage) {
    hidingPath_.clear();
    const auto cover = hidingCover_.lock();
    if (!cover || cover->stage() != &stage) return;
    // Its place and opacity now, through its ancestors: none may clip it or draw it as an image.
    Affine world = localOf(*cover);
    double opacity = std::min(1.0, cover->alpha);
    if (!cover->isVisible || cover->alpha <= 0 || cover->mask) return;
    for (const Group* p = cover->parent(); p && p != &stage; p = p->parent()) {
        if (!p->isVisible || p->alpha <= 0 || p->mask || p->scalesAsImage ||
            p->kind() == DisplayObject::Kind::Container)
            return;
        world = localOf(*p) * world;
        opacity *= std::min(1.0, p->alpha);
    }
    world = Affine{scale_, 0, 0, scale_, 0, 0} * world;
    if (!coverOf(*cover, world, opacity).contains(frame_)) return;
    for (const DisplayObject* o = cover.get(); o != &stage; o = o->parent()) hidingPath_.push_back(o);
    std::reverse(hidingPath_.begin(), hidingPath_.end());
}

bool ChangeScan::skipsHidden(const DisplayObject& child, const DisplayObject*& hideBefore) {
    if (!hideBefore) return false;
    if (&child == hideBefore) {
        hideBefore = nullptr;
        return false;
    }
    auto* r = static_cast<Record*>(child.renderRecord.get());
    if (!r || r->epoch != epoch_ || !r->shown) return false;
    // It keeps as many places in drawing order as it had, so that what follows keeps its own.
    const uint32_t count = r->last - r->order + 1;
    r->order = order_;
    r->last = order_ + count - 1;
    order_ += count;
    return true;
}

// Notes what is read now, and asks for what the last scan read some way further on. (What is gone
// since is asked for all the same: a prefetch of any address is harmless.)
void ChangeScan::read(const void* at, int lines) {
    reads_.push_back({at, lines});
    for (int k = 0; k < 2 && ahead_ < lastRead_.size(); ++k, ++ahead_) {
        const Read& next = lastRead_[ahead_];
        if (!next.at) continue;
        const char* c = static_cast<const char*>(next.at);
        for (int line = 0; line < next.lines; ++line) __builtin_prefetch(c + line * 64);
    }
}

ChangeScan::Visit ChangeScan::visit(const DisplayObject& o, const Affine& parentWorld, double parentOpacity,
                                    const QRect& clip, bool inUnit, bool clipped, bool placedAsBefore) {
    read(&o, kObjectLines);
    read(o.renderRecord.get(), kRecordLines);
    bool fresh = false;
    Record& rec = recordFor(o, fresh);
    const bool wasShown = !fresh && rec.shown;
    const QRect oldRect = wasShown ? rec.rect : QRect();
    if (!o.isVisible || o.alpha <= 0) {
        if (wasShown && !inUnit) add(oldRect, order_ - 1, order_ - 1);
        rec.shown = false;
        rec.rect = QRect();
        rec.layer = QImage();
        rec.maskScratch = QImage();
        rec.layerValid = false;
        rec.backdrop = QImage();
        rec.backdropValid = false;
        rec.drawn.clear();
        return {QRect(), wasShown, fresh};
    }
    // While the object's own fields stay, it keeps its place in drawing order and its parent is
    // placed as before (the same transform, opacity and clip, the same way), its transform and its
    // place on the frame stay: they are not worked out again.
    const Record::Place place = placeOf(o);
    const Record::Look look = lookOf(o);
    const bool same = placedAsBefore && wasShown && rec.order == order_ && samePacked(rec.place, place) &&
                      samePacked(rec.look, look) && sameExtras(rec, o);
    keep(rec.order, order_++);
    // The object's place decides only where its cached image goes; its parent's picture changes.
    // The files it draws are looked up only when it changed, or some file did since it was last
    // looked at (it may have been left out of a scan, hidden).
    bool placed = false, changed = !wasShown;
    if (!same || rec.filesSeen != filesSeen_) {
        changed |= updateFiles(rec, o);
        rec.filesSeen = filesSeen_;
    }
    bool worldChanged = false;
    if (!same) {
        placed = !samePacked(rec.place, place);
        changed |= !samePacked(rec.look, look) || !sameExtras(rec, o);
        rec.place = place;
        rec.look = look;
        storeExtras(rec, o);
        const Affine world = parentWorld * localOf(o);
        const double opacity = parentOpacity * std::min(1.0, o.alpha);
        worldChanged = !wasShown || !sameAffine(world, rec.world) || opacity != rec.opacity;
        rec.world = world;
        rec.opacity = opacity;
    }
    const Affine& world = rec.world;
    const double opacity = rec.opacity;
    keep(rec.moved, worldChanged);
    const bool unit = o.mask.has_value() || (o.scalesAsImage && o.isGroup());
    if (o.scalesAsImage && o.isGroup() && !inUnit) {
        pulsing.push_back(&rec);
        rec.nothingAbove = true;
    }
    const bool report = !inUnit && !unit;
    QRect rect;
    if (o.isGroup()) {
        const Visit kids = visitChildren(static_cast<const Group&>(o), rec, world, opacity, clip,
                                         inUnit || unit, clipped, same);
        rect = kids.rect;
        changed |= kids.changed;
        if (report && !wasShown) add(rect, order_ - 1, rec.order - 1);
    } else {
        rect = same ? oldRect : outerRect(world, *o.localBox(), inkOutside(o)) & clip;
        if (report && (changed || placed || worldChanged || rect != oldRect)) {
            add(oldRect, rec.order, rec.order);
            add(rect, rec.order, rec.order);
        }
        if (report && !clipped) {
            if (!same || changed) rec.cover = coverOf(o, world, opacity);
            if (!rec.cover.isEmpty()) covers.push_back(Cover{rec.cover, rec.order});
            if (rec.cover.contains(frame_)) nextHidingCover_ = o.weak_from_this();
        } else {
            rec.cover = QRect();
        }
    }
    // What is drawn after a pulsing group over what is kept beneath it.
    if (!inUnit && (unit || !o.isGroup())) {
        for (Record* group : pulsing)
            if (group != &rec && rect.intersects(group->backdropArea)) group->nothingAbove = false;
    }
    if (unit && !inUnit && (changed || placed || worldChanged || rect != oldRect)) {
        add(oldRect, order_ - 1, rec.order);
        add(rect, order_ - 1, rec.order);
    }
    if (changed) {
        rec.layer = QImage();
        rec.layerValid = false;
        rec.drawn.clear();
    }
    keep(rec.contentChanged, changed);
    keep(rec.rect, rect);
    keep(rec.shown, true);
    keep(rec.last, order_ - 1);
    return {rect, changed || placed, fresh};
}

ChangeScan::Visit ChangeScan::visitChildren(const Group& g, Record& rec, const Affine& world, double opacity,
                                            const QRect& clip, bool inUnit, bool clipped, bool asBefore) {
    QRect childClip = clip;
    if (g.kind() == DisplayObject::Kind::Container) {
        childClip &= outerRect(world, *g.localBox(), 0);
        clipped = true;
    }
    // One list per depth, reused from group to group.
    if (scratch_.size() <= depth_) scratch_.resize(depth_ + 1);
    scratch_[depth_].clear();
    ++depth_;
    const auto& kids = g.children();
    read(kids.data(), kListLines);
    read(rec.children.data(), kListLines);
    QRect rect;
    bool changed = false;
    // On the way to the hiding cover, what is drawn before the next object on it is not scanned.
    const DisplayObject* hideBefore = nullptr;
    if (!hidingPath_.empty()) {
        if (g.kind() == DisplayObject::Kind::Stage) {
            hideBefore = hidingPath_.front();
        } else if (auto at = std::find(hidingPath_.begin(), hidingPath_.end(), &g);
                   at != hidingPath_.end() && at + 1 != hidingPath_.end()) {
            hideBefore = *(at + 1);
        }
    }
    // The children are compared with the last scan's as they come: while they are the same, in the
    // same order, only their places are kept; from the first that differs, the list is made and
    // compared whole.
    // (The list is reached by its depth: a deeper group may grow the lists of lists.)
    auto& old = rec.children;
    const size_t depth = depth_ - 1;
    bool asListed = true;
    size_t i = 0;
    const auto list = [&](const DisplayObject* child, const QRect& r, bool fresh) {
        if (asListed) {
            if (i < old.size() && old[i].object == child && !fresh) {
                keep(old[i].rect, r);
                ++i;
                return;
            }
            asListed = false;
            for (size_t k = 0; k < i; ++k) scratch_[depth].push_back({old[k].object, old[k].rect, false});
        }
        scratch_[depth].push_back({child, r, fresh});
    };
    for (const auto& c : kids) {
        if (skipsHidden(*c, hideBefore)) {
            const auto* r = static_cast<const Record*>(c->renderRecord.get());
            rect |= r->rect;
            list(c.get(), r->rect, false);
            continue;
        }
        const Visit v = visit(*c, world, opacity, childClip, inUnit, clipped, asBefore);
        rect |= v.rect;
        changed |= v.changed;
        list(c.get(), v.rect, v.fresh);
    }
    --depth_;
    if (asListed && i == old.size()) return {rect, changed, false};
    if (asListed)
        for (size_t k = 0; k < i; ++k) scratch_[depth].push_back({old[k].object, old[k].rect, false});
    changed |= compareChildren(rec, scratch_[depth], !inUnit);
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
                add(c.rect, order, rec.order);
                continue;
            }
            kept.insert(c.object);
            if (any && it->second < last) {
                add(c.rect, order, rec.order);
                add(old[it->second].rect, order, rec.order);
            } else {
                last = it->second;
                any = true;
            }
        }
        for (const auto& c : old)
            if (!kept.count(c.object)) add(c.rect, order, rec.order);
    }
    old.resize(now.size());
    for (size_t i = 0; i < now.size(); ++i) {
        keep(old[i].object, now[i].object);
        keep(old[i].rect, now[i].rect);
    }
    return !same;
}

QRect ChangeScan::coverOf(const DisplayObject& o, const Affine& world, double opacity) const {
    if (opacity < 1 || o.mask || world.b != 0 || world.c != 0) return QRect();
    const Bounds b = world.mapBounds(*o.localBox());
    QRect inner;
    if (o.kind() == DisplayObject::Kind::Rect) {
        if (!o.hasFill || o.fill.a < 1 || o.strokeWidth > 0) return QRect();
        // The pixels whose centres lie inside the rectangle by a quarter pixel at least: a
        // rectangle drawn on whole pixels fills those, whatever the rounding of its edges.
        inner = clampRect(std::ceil(b.xMin - 0.25), std::ceil(b.yMin - 0.25), std::floor(b.xMax + 0.25),
                          std::floor(b.yMax + 0.25));
    } else if (o.kind() == DisplayObject::Kind::Image) {
        // An opaque picture covers the pixels wholly inside it; its anti-aliased border is left out.
        inner = clampRect(std::ceil(b.xMin) + 1, std::ceil(b.yMin) + 1, std::floor(b.xMax) - 1,
                          std::floor(b.yMax) - 1);
    } else {
        return QRect();
    }
    inner &= frame_;
    if (inner.isEmpty()) return QRect();
    const int64_t area = static_cast<int64_t>(inner.width()) * inner.height();
    if (area * kCoverFraction < static_cast<int64_t>(frame_.width()) * frame_.height()) return QRect();
    // Whether a picture is opaque is asked last: the image cache is looked up by path.
    if (o.kind() == DisplayObject::Kind::Image) {
        const auto& img = static_cast<const Image&>(o);
        if ((img.tint && img.tint->a < 1) || !imageIsOpaque(img.resolvedPath())) return QRect();
    }
    return inner;
}

}  // namespace platform::render
