#pragma once

#include <optional>

#include "platform/display/DisplayObject.h"

namespace platform::widget_detail {

// Places a widget of size w x h whose origin is its centre: at (x, y), or with its left and top
// edges at `left` and `top` when those are given.
inline void placeCentred(DisplayObject& o, std::optional<double> left, std::optional<double> top, double x,
                         double y, double w, double h) {
    o.x = left ? *left + w / 2 : x;
    o.y = top ? *top + h / 2 : y;
}

}  // namespace platform::widget_detail
