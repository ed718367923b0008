#pragma once

// The offline alert: what a screen tells when the content server could not be reached and it shows
// what the cache holds. Each caller gives its own buttons.

namespace app {

inline constexpr const char* kOfflineTitle = "Attention";
inline constexpr const char* kOfflineMessage =
    "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne seront pas "
    "géolocalisées";

}  // namespace app
