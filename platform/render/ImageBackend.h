#pragma once

#include <QImage>
#include <cstdint>
#include <string>

namespace platform::render {

// Decoded images by resolved path, kept while the file does not change. A file is looked at once
// per frame at most (beginImageFrame() starts a frame), and no more often than the host asks.
const QImage* cachedImage(const std::string& resolvedPath);
// Counts the loads of the file's image (0 while it cannot be read): it changes when the file does.
uint64_t imageVersion(const std::string& resolvedPath);
// Starts a frame: the files whose last look no longer holds are looked at again.
void beginImageFrame();
// Counts the changes of the files' images (loaded, rewritten, gone): while it stays, every
// imageVersion() stays.
uint64_t imageFileChanges();
// How many times a file was decoded since the process started.
uint64_t imageDecodes();
// Whether every pixel of the file's image is opaque.
bool imageIsOpaque(const std::string& resolvedPath);
// How long a file's last look holds, in milliseconds of real time (0: one frame). The desktop host
// looks at its files twice a second; the headless host every frame, so that a test sees a file it
// rewrote in its next screenshot.
void setImageRecheckInterval(double ms);
void clearImageCache();

}  // namespace platform::render
