#include "platform/render/FrameRenderer.h"

#include <atomic>
#include <cmath>

#include "platform/render/ChangeScan.h"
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

void FrameRenderer::invalidate() {
    epoch_ = newEpoch();
}

const std::vector<QRect>& FrameRenderer::update(const Stage& stage, double scale, QSize size) {
    ++stats_.updates;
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
    ChangeScan scan(epoch_, scale, frame_.rect());
    scan.run(stage);
    painted_ = mergeDamage(std::move(scan.damage), frame_.rect());
    if (painted_.empty()) return painted_;
    ++stats_.paints;

    QPainter p(&frame_);
    for (const QRect& r : painted_) {
        ++stats_.rectsPainted;
        stats_.pixelsPainted += areaOf(r);
        // The topmost opaque rectangle that hides all of r: nothing drawn before it shows there.
        uint32_t minOrder = 0;
        for (const Cover& c : scan.covers)
            if (c.order > minOrder && c.rect.contains(r)) minOrder = c.order;
        p.save();
        p.setClipRect(r);
        if (minOrder == 0) {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(r, qcolor(stage.background));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::TextAntialiasing);
        p.scale(scale, scale);
        const TreePainter::Culling culling{epoch_, r, minOrder};
        TreePainter tree(p, &culling, &stats_);
        for (auto& c : stage.children()) tree.drawObject(*c);
        p.restore();
    }
    return painted_;
}

}  // namespace platform::render
