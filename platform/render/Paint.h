#pragma once

#include <QImage>
#include <QPainter>
#include <QTransform>

#include "platform/display/DisplayObject.h"

namespace platform::render {

QColor qcolor(const Color& c, double extraAlpha = 1);
QTransform qtransform(const Affine& t);
QRectF qrect(const Bounds& b);

// Draws the object's own content (a shape, an image, a text; nothing for a group); the painter is
// in the object's local frame.
void drawSelf(QPainter& painter, const DisplayObject& object);

// Keeps each pixel of `layer` in proportion to the luminance of the mask image, which is drawn
// with `toLayer` (the masked object's frame to the layer's pixels) at the mask's offset and scale,
// centred there. Pixels that the mask image does not reach are hidden. `scratch`, when given, is
// where the mask is drawn at the layer's size (kept from one call to the next, it is not made anew).
void applyMask(QImage& layer, const QTransform& toLayer, const Mask& mask, const QImage& maskImage,
               QPainter::RenderHints hints, QImage* scratch = nullptr);

}  // namespace platform::render
