#pragma once

#include <QImage>
#include <QRect>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::render {

// What a frame renderer knows of one object from its last scan of the stage: how it looked, where
// it was drawn, and the image it was cached in. Kept on the object (DisplayObject::renderRecord).
// What every scan reads comes first, in as few lines of memory as it takes.
struct Record {
    struct Child {
        const DisplayObject* object;
        QRect rect;
    };

    uint64_t epoch = 0;  // the renderer (and its reset) that wrote it
    bool shown = false;  // visible, on the stage, at the last scan

    // The object's own fields as last read, packed so that one comparison of each part tells
    // whether any of it changed: where it is placed in its parent, and the rest of its look.
    struct Place {
        double x = 0, y = 0, xScale = 1, yScale = 1, rotation = 0, alpha = 1;
    };
    struct Look {
        double anchorX = 0, anchorY = 0, width = 0, height = 0;  // its box (none read for a plain group)
        double strokeWidth = 0, cornerRadius = 0;
        Color fill, stroke, tint;
        double maskXScale = 0, maskYScale = 0, maskX = 0, maskY = 0;
        uint64_t textRevision = 0;
        uint64_t flags = 0;  // hasFill, cacheAsImage, scalesAsImage, a mask, a tint
    };
    Place place;
    Look look;
    uint64_t imageVersion = 0, maskVersion = 0;  // the files' contents, as the image cache counts them
    uint64_t filesSeen = 0;                      // the image files' changes when they were looked up

    // The opaque rectangle it hides what lies beneath with, if any (a large opaque one).
    QRect cover;

    // Where it was: content to device pixels, opacity, and the device pixels it may touch (its
    // subtree's for a group), clipped to its containers and the frame.
    Affine world;
    double opacity = 1;
    QRect rect;

    uint32_t order = 0;           // its place in drawing order
    uint32_t last = 0;            // the place of its last descendant (itself for a leaf)
    bool contentChanged = false;  // its look or a descendant changed at the last scan (not its place)
    bool moved = false;           // its place on the frame changed at the last scan
    std::vector<Child> children;  // a group's children as last scanned
    // The rest of the look, read only of masked objects and lines (after what every scan reads).
    std::string maskPath;
    std::vector<Point> points;

    // The object drawn into an image (a masked object, a group cached as an image, or a picture at
    // its size on the frame), with the transform and the device area it was drawn for.
    QImage layer;
    QTransform layerWorld;
    QRect layerArea;
    bool layerValid = false;
    // A masked object's mask as last drawn at its layer's size, reused for the next drawing.
    QImage maskScratch;
    // A group that pulses: the frame's pixels beneath it (all that is drawn before it) over
    // `backdropArea`, kept while nothing drawn before it changes there, so that a frame of the
    // pulse starts from them and draws the group alone. `captureArea` asks the painter to take
    // them as it comes to the group.
    QImage backdrop;
    QRect backdropArea, captureArea;
    bool backdropValid = false;
    bool nothingAbove = false;  // nothing is drawn after it over its backdrop's area (at the last scan)
    // The frame's pixels over such a group's place, drawn over that backdrop, at each place and
    // opacity it was drawn with since (a pulse comes back to the same scales beat after beat), so
    // that a frame of the pulse at one of them copies them. Dropped with the backdrop, and when
    // anything in the group changes.
    struct Drawn {
        Affine world;
        double opacity = 1;
        QRect rect;
        QImage pixels;
    };
    std::vector<Drawn> drawn;
    mutable size_t lastDrawn = 0;  // the last of them copied
    size_t nextDrawn = 0;          // the next to give way to a new one, once there are as many as kept
};

// The record of the object written by the renderer of that epoch, or null.
inline Record* recordOf(const DisplayObject& o, uint64_t epoch) {
    auto* r = static_cast<Record*>(o.renderRecord.get());
    return r && r->epoch == epoch ? r : nullptr;
}

// Whether an image drawn for `area` under `world` can be composited for `area` under `now`: the
// same scale and rotation, moved by whole device pixels only (so that every pixel comes out the
// same as when drawn anew).
bool layerFits(const Record& r, const QTransform& now, const QRect& area);

}  // namespace platform::render
