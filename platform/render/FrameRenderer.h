#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/render/ChangeScan.h"
#include "platform/render/TreePainter.h"

namespace platform::render {

// The renderer that both hosts draw with. It keeps the last frame and, on each update, compares
// the stage with what it drew (objects added or removed, properties set, moves), then paints only
// the rectangles whose pixels may have changed. Within them it skips what lies outside and what
// an opaque rectangle drawn later hides (the side menu beneath a screen's background), composites
// masked objects and groups cached as images (table rows) from the images it kept while they are
// unchanged. The frame comes out the same, pixel for pixel, as drawing the whole stage anew.
class FrameRenderer {
  public:
    FrameRenderer();

    // Brings the frame up to date with the stage, at `scale` device pixels per content unit, into
    // an image of `size` (by default the content area at that scale). Returns the device
    // rectangles painted; none when nothing changed.
    const std::vector<QRect>& update(const Stage& stage, double scale, QSize size = QSize());
    const QImage& frame() const { return frame_; }
    // The next update paints the whole frame (and draws every cached image anew).
    void invalidate();
    // Whether a frame with a tall part to paint is painted on a thread of Qt's global pool (by
    // default), or on the calling thread like the others.
    void setHandOverTallFrames(bool on) { handOverTallFrames_ = on; }

    const RenderStats& stats() const { return stats_; }

  private:
    void paintRects(const Stage& stage);
    void paintRect(const Stage& stage, const QRect& r, uint32_t minOrder, const Record* base,
                   std::optional<QPainter>& framePainter);
    // A part that the pulsing group `base`, over what it keeps beneath it with nothing above,
    // covers: its pixels copied from what was kept of it at this place, when there is such (true),
    // and kept once drawn.
    bool copyDrawn(const Record& base, const QRect& r);
    void keepDrawn(Record& base, const QRect& r);

    ChangeScan scan_;
    QImage frame_;
    QImage scratch_;  // where parts of the frame are painted
    double scale_ = 0;
    uint64_t epoch_ = 0;
    std::vector<QRect> painted_;
    RenderStats stats_;
    bool handOverTallFrames_ = true;
};

// The rectangles to paint for the damaged ones: clipped to the frame, those that overlap or lie
// close merged, and the whole frame when they cover most of it.
std::vector<QRect> mergeDamage(std::vector<QRect> rects, const QRect& frame);

}  // namespace platform::render
