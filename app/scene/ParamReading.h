#pragma once

// The readers the parameter structs share: a member as the screens read it from the scene
// parameters.

#include <optional>
#include <string>
#include <string_view>

#include "platform/data/Json.h"

namespace app::params {

// The member as text (jsonText), or nothing when it is absent or null.
inline std::optional<std::string> optionalText(const platform::Json& params, std::string_view key) {
    const platform::Json* value = platform::jsonAt(params, key);
    if (!value || value->is_null()) return std::nullopt;
    return platform::jsonText(*value);
}

// The member as text, "" when it is absent.
inline std::string text(const platform::Json& params, std::string_view key) {
    return platform::jsonText(params, key);
}

}  // namespace app::params
