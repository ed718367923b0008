#pragma once

// `PAGE_LocalWebsite`: a page among the app's resources (theURL, a path relative to the resource
// directory) in the frame of the web page overlay. Parameters: theURL and theTitle.

#include "shell/overlays/WebPageOverlay.h"

namespace shell {

class PAGE_LocalWebsite : public WebPageOverlay {
  public:
    explicit PAGE_LocalWebsite(app::AppContext& ctx) : WebPageOverlay(ctx, Source::Resource) {}
};

}  // namespace shell
