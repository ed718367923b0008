#pragma once

// The app's own address schemes, made known to the desktop's web engine as it starts: the app
// links of the other editions page reach the app from its web view as they do on a phone.

#include <string>
#include <string_view>

#include "app/city/AppLinks.h"
#include "platform/qt/WebSchemes.h"

namespace desktop {

inline void registerAppSchemes() {
    const std::string_view prefix = app::kAppLinkPrefix;  // the scheme and "://"
    platform::registerAppSchemes({std::string(prefix.substr(0, prefix.find(':')))});
}

}  // namespace desktop
