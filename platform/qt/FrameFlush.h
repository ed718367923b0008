#pragma once

#include <vector>

class QImage;
class QRect;
class QWidget;

namespace platform {

// Puts the changed rectangles of a frame (device pixels) on a top-level widget's window at once:
// copied row by row into the window's backing store and flushed, without a paint event and the
// bookkeeping of Qt's repaint (which costs more than copying a few small rectangles). Only where
// nothing else draws: it does nothing and returns false when a visible child widget (a native view
// floating over the stage) overlaps them, when the window composes its children as textures (as
// once a web view was made in it), when it is not exposed, or when its backing store does not take
// the frame's pixels as they are (another size, pixel format or a fractional pixel ratio); the
// caller repaints those through Qt. The pixels come out as a paint event that draws the frame's
// rectangles with the source composition mode would put them. `ratio` is the window's device pixel
// ratio, as the frame was drawn for.
bool flushFrameRects(QWidget& window, const QImage& frame, const std::vector<QRect>& rects, double ratio);

}  // namespace platform
