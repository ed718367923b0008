#pragma once

// The probes of image files (which file of a name is drawn at the display scale, and its size),
// kept: the same pictograms are loaded by many objects (every menu row, tile and header), and a
// probe opens the file and reads its header each time. A kept probe is used again while its
// folder and its file are unchanged (the same times and size): a file rewritten, or a variant of
// the name ("@2x") added or removed in the folder, is probed again.

#include <optional>
#include <string>

#include "platform/display/Backend.h"

namespace platform {

std::optional<backend::ImageProbe> probeImageFile(const std::string& path);

}  // namespace platform
