/*
 * Derives a picture's cache file name from its address and tests whether a photo is there to show.
 */
#include "app/kit/ImageNames.h"

#include "app/kit/TextCleaning.h"
#include "platform/files/SafeName.h"

namespace app {

std::string extractImageName(std::string_view url) {
    // Trimming serves only this test; the name is built from the address as given.
    if (trim(url).empty()) return {};
    return platform::safeFileName(url);
}

int nophoto(std::string_view url, std::string_view extension) {
    return url.find("nophoto") == std::string_view::npos && extension != "0" ? 1 : 0;
}

}  // namespace app
