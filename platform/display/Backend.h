#pragma once

// What the display tree needs of the renderer's font and image machinery (implemented with Qt in
// platform/render), kept free of Qt types.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct TextOptions;

namespace backend {

struct TextMetrics {
    double width = 0;    // the wrap width, or the widest line without one
    double height = 0;   // the lines' height, or the clip height
    double natural = 0;  // the widest line
    int lines = 0;
};
// Measures a text object at `revision`. The layout is kept in `layoutCache` (the object's
// renderCache), shared with drawing: a revision is laid out once, whether measured or drawn first.
TextMetrics measureText(const TextOptions& options, uint64_t revision, std::shared_ptr<void>& layoutCache);

struct ImageProbe {
    std::string resolvedPath;      // the file chosen for the current display scale
    double width = 0, height = 0;  // natural size in content units
};
std::optional<ImageProbe> probeImage(const std::string& path);
// Decodes the file's image into the renderer's cache now, ahead of the frame that first draws it.
void prepareImage(const std::string& resolvedPath);

// The scale from content units to device pixels, which picks "@2x" and "@4x" image files.
void setDisplayScale(double scale);
double displayScale();

}  // namespace backend
}  // namespace platform
