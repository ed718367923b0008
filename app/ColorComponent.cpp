#include "app/ColorComponent.h"

#include <algorithm>
#include <cmath>

namespace app {

int colorComponent(const platform::Json* color, const char* key) {
    const auto v = color ? platform::jsonNumber(*color, key) : std::nullopt;
    if (!v || !std::isfinite(*v)) return 0;
    // Clamped before the conversion: a double out of the range of int has no int value.
    return static_cast<int>(std::clamp(*v, 0.0, 255.0));
}

}  // namespace app
