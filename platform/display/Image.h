#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObject.h"

namespace platform {

// An image from a file. Without a size it takes its natural size in content units: its pixel size,
// or half of it for an "@2x" file (a quarter for "@4x") that the display scale selects.
class Image : public DisplayObject {
  public:
    // nullptr when the file is missing or not an image; the caller copes.
    static std::shared_ptr<Image> load(const std::string& path);
    static std::shared_ptr<Image> load(const std::string& path, double w, double h);
    // Decodes the file drawn for `path` at the display scale now, so that the first frame that
    // shows it (a screen about to open) does not wait for it. A missing file or no image is left.
    static void prepare(const std::string& path);
    // The same for a mask's file, which is drawn as named whatever the display scale.
    static void prepareMask(const std::string& path);

    const std::string& path() const { return path_; }
    const std::string& resolvedPath() const { return resolved_; }
    double naturalWidth() const { return naturalW_; }
    double naturalHeight() const { return naturalH_; }
    std::optional<Color> tint;  // multiplies the image colours when set

    Image(std::string path, std::string resolved, double nw, double nh);

  private:
    std::string path_, resolved_;
    double naturalW_, naturalH_;
};

}  // namespace platform
