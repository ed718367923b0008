#pragma once

// Saving an area of the screen as an image file, without Qt types for the callers.

#include <string>

#include "platform/display/Geometry.h"
#include "platform/display/Stage.h"

namespace platform {

// Renders the stage and saves the area (content units) at `scale` device pixels per content unit
// into the file at `path`, in the format its extension names (".png", ".jpg" ...; PNG when the
// extension names none). False when the area lies outside the content or the file cannot be written.
bool captureScreenArea(const Stage& stage, const Bounds& area, const std::string& path, double scale);

}  // namespace platform
