#pragma once

#include <QPainter>

#include "platform/display/Text.h"

namespace platform::render {

// Draws a text object into its anchored box; the painter is in the object's local frame.
void drawText(QPainter& painter, const Text& text);

}  // namespace platform::render
