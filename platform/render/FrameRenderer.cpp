#include "platform/render/FrameRenderer.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/render/ChangeScan.h"
#include "platform/render/ImageBackend.h"
#include "platform/render/Paint.h"

namespace platform::render {
namespace {

// Rectangles closer than this are painted as one.
constexpr int kNear = 8;
// Past this many rectangles, their bounding rectangle is painted.
constexpr size_t kMaxRects = 24;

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
// which changes nothing in them. Outside the part, the image holds whatever.
void FrameRenderer::paintRect(const Stage& stage, const QRect& r, uint32_t minOrder) {
    const bool whole = r == frame_.rect();
    if (!whole && scratch_.size() != frame_.size())
        scratch_ = QImage(frame_.size(), QImage::Format_ARGB32_Premultiplied);
    QImage& target = whole ? frame_ : scratch_;
    if (whole) frame_.fill(qcolor(stage.background));
    {
        QPainter p(&target);
        if (!whole) {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(r, qcolor(stage.background));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::TextAntialiasing);
        p.scale(scale_, scale_);
        const TreePainter::Culling culling{epoch_, r, minOrder, !whole};
        TreePainter tree(p, frame_.rect(), &culling, &stats_);
        for (auto& c : stage.children()) tree.drawObject(*c);
    }
    if (whole) return;
    const qsizetype offset = static_cast<qsizetype>(r.left()) * 4;
    const size_t bytes = static_cast<size_t>(r.width()) * 4;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(frame_.scanLine(y) + offset, scratch_.constScanLine(y) + offset, bytes);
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

    for (const QRect& r : painted_) {
        ++stats_.rectsPainted;
        stats_.pixelsPainted += areaOf(r);
        // The topmost opaque rectangle that hides all of r: nothing drawn before it shows there.
        uint32_t minOrder = 0;
        for (const Cover& c : scan_.covers)
            if (c.order > minOrder && c.rect.contains(r)) minOrder = c.order;
        paintRect(stage, r, minOrder);
    }
    return painted_;
}

}  // namespace platform::render
