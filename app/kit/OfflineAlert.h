#pragma once

// The alert of a screen whose refresh from the server failed: the cache stays as it was and the
// screen shows what it holds.

#include "app/AppContext.h"

namespace app {

inline constexpr const char* kOfflineTitle = "Attention";
inline constexpr const char* kOfflineMessage =
    "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne seront pas "
    "géolocalisées";

// "Attention" with the offline message and the single button "ok".
void showOfflineAlert(AppContext& ctx);

}  // namespace app
