#pragma once

// Names of the images the app downloads, and the checks made before showing a photo.

#include <string>
#include <string_view>

namespace app {

// The file name under which the image at this address is cached in the temporary directory: the
// one name for it everywhere (download, display, sharing). It is the platform's safe name of the
// address: the readable part of the last path segment and a hash of the whole address, so no name
// holds a separator or "..", and two addresses that end alike never share a file. An empty or blank
// address names no file and gives "".
std::string extractImageName(std::string_view url);

// 1 when the photo address does not contain "nophoto" and the extension field is not "0",
// otherwise 0.
int nophoto(std::string_view url, std::string_view extension);

}  // namespace app
