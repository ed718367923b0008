#pragma once

#include "app/AppContext.h"

namespace screens {

// The basket module: registers the basket overlay `PAGE_WebviewPanier` and installs the app's basket
// port (createPanier, updateBtnPanier, getDataPanier), which the start-up calls 3 s after the
// launch gate opens.
void installBasket(app::AppContext& ctx);

}  // namespace screens
