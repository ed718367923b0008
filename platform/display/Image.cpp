/*
 * Builds image objects from the probes of their files, and has the backend prepare files ahead of
 * drawing. A path that cannot be probed yields nullptr before an object is made, so an existing
 * image has a resolved path and a natural size.
 */
#include "platform/display/Image.h"

#include "platform/display/Backend.h"
#include "platform/display/ImageProbes.h"

namespace platform {

Image::Image(std::string path, std::string resolved, double nw, double nh)
    : DisplayObject(Kind::Image),
      path_(std::move(path)),
      resolved_(std::move(resolved)),
      naturalW_(nw),
      naturalH_(nh) {
    setSize(nw, nh);
}

std::shared_ptr<Image> Image::load(const std::string& path) {
    auto probe = probeImageFile(path);
    if (!probe) return nullptr;
    return std::make_shared<Image>(path, probe->resolvedPath, probe->width, probe->height);
}

std::shared_ptr<Image> Image::load(const std::string& path, double w, double h) {
    auto img = load(path);
    // Only the object's size changes here; naturalWidth() and naturalHeight() keep the probed
    // values.
    if (img) img->setSize(w, h);
    return img;
}

void Image::prepare(const std::string& path) {
    if (auto probe = probeImageFile(path)) backend::prepareImage(probe->resolvedPath);
}

void Image::prepareMask(const std::string& path) {
    backend::prepareImage(path);
}

}  // namespace platform
