#pragma once

// The parameters of the web page screens: PAGE_ExternWebsite (a page from the network),
// PAGE_LocalWebsite (a page among the app's resources) and the basket overlay PAGE_WebviewPanier.

#include <optional>
#include <string>

#include "platform/scene/Scene.h"

namespace app {

struct WebPageParams {
    // The page: a web address, or a path relative to the resource directory for PAGE_LocalWebsite.
    std::string theURL;
    // The header's title; without one the header shows "-".
    std::optional<std::string> theTitle;
    // PAGE_ExternWebsite: its presence, whatever its value (an empty text too), hides the header's
    // section pictogram.
    std::optional<std::string> theIcon;

    platform::Params toParams() const;
    static WebPageParams fromParams(const platform::Params& params);
};

}  // namespace app
