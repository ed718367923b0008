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
struct Record {
    struct Child {
        const DisplayObject* object;
        QRect rect;
    };

    uint64_t epoch = 0;  // the renderer (and its reset) that wrote it
    bool shown = false;  // visible, on the stage, at the last scan

    // The object's own look.
    double x = 0, y = 0, xScale = 1, yScale = 1, rotation = 0, alpha = 1;
    Bounds box;
    Color fill, stroke;
    double strokeWidth = 0, cornerRadius = 0;
    bool hasFill = true, cacheAsImage = false, scalesAsImage = false;
    uint64_t textRevision = 0;
    std::optional<Color> tint;
    std::optional<Mask> mask;
    std::string image;
    uint64_t imageVersion = 0, maskVersion = 0;  // the files' contents, as the image cache counts them
    std::vector<Point> points;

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

    // The object drawn into an image (a masked object, a group cached as an image, or a picture at
    // its size on the frame), with the transform, the device area and, for a picture, the opacity
    // it was drawn for.
    QImage layer;
    QTransform layerWorld;
    QRect layerArea;
    double layerOpacity = 1;
    bool layerValid = false;
    // A masked object's mask as last drawn at its layer's size, reused for the next drawing.
    QImage maskScratch;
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
