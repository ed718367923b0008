#pragma once

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>

#include "platform/display/Stage.h"

namespace platform::render {

// Draws what floats above the display tree (native views), in content coordinates.
using OverlayPainter = std::function<void(QPainter&)>;

// Renders the stage's whole content area anew at `scale` device pixels per content unit,
// anti-aliased (the hosts draw their frames with a FrameRenderer, which paints only what changed).
QImage renderFrame(const Stage& stage, double scale, const OverlayPainter& overlay = {});

// Renders into an existing image of the right size (reused between frames by the desktop window).
void renderInto(QImage& target, const Stage& stage, double scale, const OverlayPainter& overlay = {});

bool saveFrame(const Stage& stage, const std::string& path, double scale, const OverlayPainter& overlay = {});

// Captures an area of the content (content units) into a PNG file.
bool captureArea(const Stage& stage, const Bounds& area, const std::string& path, double scale);

}  // namespace platform::render
