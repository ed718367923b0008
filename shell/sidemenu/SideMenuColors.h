#pragma once

#include <vector>

#include "platform/display/Geometry.h"

namespace shell {

// A colour setting of the edition: one grey level, or red, green and blue, with an optional alpha,
// all from 0 to 1.
inline platform::Color settingColor(const std::vector<double>& c) {
    if (c.size() >= 3) return {c[0], c[1], c[2], c.size() >= 4 ? c[3] : 1.0};
    if (!c.empty()) return platform::Color::grey(c[0]);
    return {1, 1, 1, 1};
}

}  // namespace shell
