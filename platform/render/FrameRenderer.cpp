#include "platform/render/FrameRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/render/ChangeScan.h"
#include "platform/render/ImageBackend.h"
#include "platform/render/Paint.h"
#include "platform/render/PoolThread.h"

namespace platform::render {
namespace {

// Rectangles closer than this are painted as one.
constexpr int kNear = 8;
// Past this many rectangles, their bounding rectangle is painted.
constexpr size_t kMaxRects = 24;
// What is kept beneath a pulsing group is at most this many times its area.
constexpr int64_t kBackdropGrowth = 4;
// A pulsing group keeps its pixels at this many places at most (a beat has 60 frames).
constexpr size_t kMaxDrawn = 72;

uint64_t newEpoch() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

int64_t areaOf(const QRect& r) {
    return static_cast<int64_t>(r.width()) * r.height();
}

}  // namespace

std::vector<QRect> mergeDamage(std::vector<QRect> rects, const QRect& frame) {
    std::vector<QRect> out;
    for (auto& r : rects) {
        QRect c = r & frame;
        if (!c.isEmpty()) out.push_back(c);
    }
    if (out.size() > kMaxRects) {
        QRect all;
        for (auto& r : out) all |= r;
        out = {all};
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < out.size() && !merged; ++i) {
            for (size_t j = i + 1; j < out.size(); ++j) {
                const QRect joined = out[i] | out[j];
                const bool near = out[i].adjusted(-kNear, -kNear, kNear, kNear).intersects(out[j]);
                if (near || areaOf(joined) * 3 <= (areaOf(out[i]) + areaOf(out[j])) * 4) {
                    out[i] = joined;
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    int64_t total = 0;
    for (auto& r : out) total += areaOf(r);
    if (total * 5 > areaOf(frame) * 3) out = {frame};
    return out;
}

FrameRenderer::FrameRenderer() : epoch_(newEpoch()) {}

// A part of the frame is drawn in an image the size of the frame, then copied in. Everything that
// touches the part is drawn there as in a whole repaint, with the same coordinates and no clip
// (a clip or a shift changes anti-aliased edges, glyphs and picture samples by a shade); only
// rectangles filled on whole pixels and images copied pixel for pixel are clipped to the part,
// which changes nothing in them. Outside the part, the image holds whatever. With `base`, the part
// starts from the pixels kept beneath that pulsing group, and only what is drawn from the group on
// is drawn: each pixel comes out as it does when drawn from the bottom. The parts drawn in place in
// the frame share `framePainter`, opened for the first of them: the tree painter leaves a painter as
// it found it, so each starts from the same state as with a painter of its own.
void FrameRenderer::paintRect(const Stage& stage, const QRect& r, uint32_t minOrder, const Record* base,
                              std::optional<QPainter>& framePainter) {
    const bool whole = r == frame_.rect();
    // The group alone, with nothing over it, touches no pixel outside r: it is drawn in place.
    const bool inPlace = whole || (base && base->nothingAbove);
    if (!inPlace && scratch_.size() != frame_.size())
        scratch_ = QImage(frame_.size(), QImage::Format_ARGB32_Premultiplied);
    QImage& target = inPlace ? frame_ : scratch_;
    if (whole) framePainter.reset();
    if (base) {
        copyPixels(base->backdrop, r.translated(-base->backdropArea.topLeft()), target, r.topLeft());
        minOrder = base->order;
    } else if (whole) {
        frame_.fill(qcolor(stage.background));
    }
    const auto setUp = [this](QPainter& p) {
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::TextAntialiasing);
        p.scale(scale_, scale_);
    };
    std::optional<QPainter> own;
    QPainter* p = nullptr;
    if (inPlace && !whole) {
        if (!framePainter) setUp(framePainter.emplace(&frame_));
        p = &*framePainter;
    } else {
        p = &own.emplace(&target);
        if (!whole && !base) {
            p->setCompositionMode(QPainter::CompositionMode_Source);
            p->fillRect(r, qcolor(stage.background));
            p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        setUp(*p);
    }
    const TreePainter::Culling culling{epoch_, r, minOrder, !whole};
    TreePainter tree(*p, frame_.rect(), &culling, &stats_);
    for (auto& c : stage.children()) tree.drawObject(*c);
    own.reset();
    if (!inPlace) copyPixels(scratch_, r, frame_, r.topLeft());
}

void FrameRenderer::invalidate() {
    epoch_ = newEpoch();
}

const std::vector<QRect>& FrameRenderer::update(const Stage& stage, double scale, QSize size) {
    ++stats_.updates;
    beginImageFrame();
    if (size.isEmpty()) {
        const auto& a = stage.area();
        size = QSize(static_cast<int>(std::ceil(a.width * scale)),
                     static_cast<int>(std::ceil(a.height * scale)));
    }
    if (frame_.size() != size || scale != scale_) {
        frame_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        scale_ = scale;
        invalidate();
    }
    scan_.run(stage, epoch_, scale, frame_.rect());
    painted_ = mergeDamage(scan_.damage(), frame_.rect());
    if (painted_.empty()) return painted_;
    ++stats_.paints;

    // What lies beneath a pulsing group is kept while nothing drawn before it changes there.
    for (Record* group : scan_.pulsing)
        if (group->backdropValid && scan_.changedBeneath(*group)) group->backdropValid = false;

    // A frame with a part taller than Qt splits is painted on a thread of Qt's pool (see
    // PoolThread.h), as a whole repaint is; smaller parts, such as a pulsing badge's, here.
    const auto paint = [this, &stage] { paintRects(stage); };
    const bool tall =
        std::any_of(painted_.begin(), painted_.end(), [](const QRect& r) { return r.height() > kSplitRows; });
    if (handOverTallFrames_ && tall && paintOnPoolThread(paint)) {
        ++stats_.paintedOnPool;
    } else {
        paint();
    }
    return painted_;
}

void FrameRenderer::paintRects(const Stage& stage) {
    std::optional<QPainter> framePainter;
    for (const QRect& r : painted_) {
        ++stats_.rectsPainted;
        stats_.pixelsPainted += areaOf(r);
        // The topmost opaque rectangle that hides all of r: nothing drawn before it shows there.
        uint32_t minOrder = 0;
        for (const Cover& c : scan_.covers)
            if (c.order > minOrder && c.rect.contains(r)) minOrder = c.order;
        // The topmost pulsing group above that whose kept backdrop holds all of r, if any; the
        // others that r holds whole take theirs as they are drawn.
        Record* base = nullptr;
        for (Record* group : scan_.pulsing) {
            if (group->order <= minOrder) continue;
            if (group->backdropValid && group->backdropArea.contains(r)) {
                if (!base || group->order > base->order) base = group;
            } else if (r.contains(group->rect) && !group->rect.isEmpty()) {
                // All of r is kept when it is near the group's size (the larger place of its last
                // two scales, which the next frames of the pulse lie within).
                group->captureArea = areaOf(r) <= kBackdropGrowth * areaOf(group->rect) ? r : group->rect;
            }
        }
        if (base) ++stats_.backdropsReused;
        if (base && base->nothingAbove && copyDrawn(*base, r)) {
            ++stats_.pulsesReused;
        } else {
            paintRect(stage, r, minOrder, base, framePainter);
            if (base && base->nothingAbove) keepDrawn(*base, r);
        }
        for (Record* group : scan_.pulsing) group->captureArea = QRect();
    }
}

namespace {

bool drawnHere(const Record::Drawn& d, const Record& group) {
    return d.opacity == group.opacity && d.rect == group.rect && d.world.a == group.world.a &&
           d.world.b == group.world.b && d.world.c == group.world.c && d.world.d == group.world.d &&
           d.world.tx == group.world.tx && d.world.ty == group.world.ty;
}

// Looked for from the one after the last found: a pulse comes to its scales in the order it kept them.
const Record::Drawn* drawnAt(const Record& group) {
    const size_t n = group.drawn.size();
    for (size_t k = 1; k <= n; ++k) {
        const size_t i = (group.lastDrawn + k) % n;
        if (drawnHere(group.drawn[i], group)) {
            group.lastDrawn = i;
            return &group.drawn[i];
        }
    }
    return nullptr;
}

}  // namespace

// The part is the kept backdrop, and the group over it as it was drawn there at the same place
// (nothing in it changed since, else what was kept is gone).
bool FrameRenderer::copyDrawn(const Record& base, const QRect& r) {
    if (!r.contains(base.rect)) return false;
    const Record::Drawn* d = drawnAt(base);
    if (!d) return false;
    // The backdrop around the group's place (where it was before), then the group's place.
    const QRect& in = d->rect;
    const QRect bands[] = {QRect(QPoint(r.left(), r.top()), QPoint(r.right(), in.top() - 1)),
                           QRect(QPoint(r.left(), in.bottom() + 1), QPoint(r.right(), r.bottom())),
                           QRect(QPoint(r.left(), in.top()), QPoint(in.left() - 1, in.bottom())),
                           QRect(QPoint(in.right() + 1, in.top()), QPoint(r.right(), in.bottom()))};
    for (const QRect& band : bands)
        if (!band.isEmpty())
            copyPixels(base.backdrop, band.translated(-base.backdropArea.topLeft()), frame_, band.topLeft());
    copyPixels(d->pixels, d->pixels.rect(), frame_, in.topLeft());
    return true;
}

void FrameRenderer::keepDrawn(Record& base, const QRect& r) {
    if (base.rect.isEmpty() || !r.contains(base.rect) || drawnAt(base)) return;
    if (base.drawn.size() < kMaxDrawn) {
        base.drawn.push_back({base.world, base.opacity, base.rect, frame_.copy(base.rect)});
        return;
    }
    // The oldest gives way (a group that moves as it pulses comes to new places all the time), its
    // image drawn over when it has the size.
    Record::Drawn& d = base.drawn[base.nextDrawn];
    base.nextDrawn = (base.nextDrawn + 1) % kMaxDrawn;
    d.world = base.world;
    d.opacity = base.opacity;
    d.rect = base.rect;
    if (d.pixels.size() == base.rect.size()) {
        copyPixels(frame_, base.rect, d.pixels, QPoint(0, 0));
    } else {
        d.pixels = frame_.copy(base.rect);
    }
}

}  // namespace platform::render
