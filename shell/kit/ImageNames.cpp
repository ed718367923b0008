/*
 * Derives a local file name from a picture address and tells whether the address has a real
 * picture.
 */
#include "shell/kit/ImageNames.h"

#include "platform/files/SafeName.h"
#include "shell/kit/TextCleaning.h"

namespace shell {

std::string extractImageName(std::string_view url) {
    if (trim(url).empty()) return {};
    return platform::safeFileName(url);
}

// Gives 1 when there is a picture, 0 for a "nophoto" address or extension "0".
int nophoto(std::string_view url, std::string_view extension) {
    return url.find("nophoto") == std::string_view::npos && extension != "0" ? 1 : 0;
}

}  // namespace shell
