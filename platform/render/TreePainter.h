#pragma once

#include <QPainter>
#include <QRect>
#include <cstdint>

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/render/Records.h"

namespace platform::render {

// Counts of a frame renderer's work, since it was made.
struct RenderStats {
    int64_t updates = 0;          // calls to update()
    int64_t paints = 0;           // updates that painted something
    int64_t rectsPainted = 0;     // device rectangles painted
    int64_t pixelsPainted = 0;    // their pixels
    int64_t objectsDrawn = 0;     // shapes, images and texts drawn (into the frame or a cached image)
    int64_t masksDrawn = 0;       // masked objects drawn anew
    int64_t masksReused = 0;      // masked objects composited from their cached image
    int64_t layersDrawn = 0;      // groups drawn into their cached image
    int64_t layersReused = 0;     // groups composited from their cached image
    int64_t picturesDrawn = 0;    // pictures drawn into their image at their size on the frame
    int64_t picturesReused = 0;   // pictures copied from that image
    int64_t picturesCopied = 0;   // pictures at their file's size on whole pixels, copied from it
    int64_t scaledDrawn = 0;      // groups that scale as an image drawn into their image
    int64_t scaledReused = 0;     // and drawn from it
    int64_t backdropsReused = 0;  // rectangles painted from what was kept beneath a pulsing group
    int64_t pulsesReused = 0;     // and with the group copied as it was drawn there before
    int64_t paintedOnPool = 0;    // updates painted on a thread of Qt's global pool
};

// Draws objects of the display tree with a painter that is set up in their parent's frame. With
// culling it draws only what the last scan (of that epoch) placed inside the area and not beneath
// the opaque cover at `minOrder`, and it composites cached images where they are still good;
// without, it draws every visible object.
// Copies the pixels of `from` in `area` into `to` at `at` (both 32-bit pixels: premultiplied ARGB,
// or the window's RGB32 backing store taking a frame's words as they are).
void copyPixels(const QImage& from, const QRect& area, QImage& to, QPoint at);

class TreePainter {
  public:
    struct Culling {
        uint64_t epoch = 0;
        QRect area;
        uint32_t minOrder = 0;
        // Rectangles filled on whole pixels and images copied pixel for pixel are clipped to the
        // area (what else is drawn is drawn whole, as in a whole repaint).
        bool clipExactOnes = false;
    };

    // `frame`: the device rectangle of the whole frame, which the painter's device has.
    TreePainter(QPainter& painter, QRect frame, const Culling* culling, RenderStats* stats)
        : p_(painter), frame_(frame), culling_(culling), stats_(stats) {}

    void drawObject(const DisplayObject& o);
    void drawChildren(const DisplayObject& o);

  private:
    void takeBackdrop(Record& rec);
    void drawContent(const DisplayObject& o, const Record* rec);
    void drawMasked(const DisplayObject& o, Record* rec);
    void drawCached(const DisplayObject& o, Record& rec);
    // A group drawn at its own scale of 1 into an image, and the image drawn at its scale; false
    // when it is drawn directly (turned).
    bool drawScaledImage(const DisplayObject& o, Record* rec);
    // A picture through its image at its size on the frame (kept in `rec`, when given); false
    // when it is drawn directly.
    bool drawPicture(const Image& img, Record* rec);
    // The object (itself and its children) drawn into an image of the device area (`reused` when
    // it has that size).
    QImage drawLayer(const DisplayObject& o, const QTransform& world, const QRect& area, QImage reused = {});
    // Copies the image in with the painter's opacity.
    void composite(const QImage& layer, const QRect& area);
    // The device area of the object under the painter's transform.
    QRect frameArea(const DisplayObject& o, const QTransform& world) const;
    bool clipsExactOnes() const { return culling_ && culling_->clipExactOnes; }

    QPainter& p_;
    QRect frame_;
    const Culling* culling_;
    RenderStats* stats_;
};

}  // namespace platform::render
