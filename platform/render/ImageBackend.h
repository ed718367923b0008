#pragma once

#include <QImage>
#include <string>

namespace platform::render {

// Decoded images by resolved path, kept while the file does not change.
const QImage* cachedImage(const std::string& resolvedPath);
void clearImageCache();

}  // namespace platform::render
