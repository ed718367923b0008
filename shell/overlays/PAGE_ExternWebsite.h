#pragma once

// `PAGE_ExternWebsite`: a page from the network (theURL, a web address) under the page header, as a
// modal overlay over the screen that opened it. Parameters: theURL, theTitle and, optionally,
// theIcon, whose presence hides the header's section pictogram.

#include "shell/overlays/WebPageOverlay.h"

namespace shell {

class PAGE_ExternWebsite : public WebPageOverlay {
  public:
    explicit PAGE_ExternWebsite(app::AppContext& ctx) : WebPageOverlay(ctx, Source::Web) {}
};

}  // namespace shell
