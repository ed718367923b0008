#pragma once

// A filled rectangle placed by its top-left corner in a group: the shape the renderer tests build
// their stages from.

#include <memory>

#include "platform/display/Shapes.h"

namespace testsupport {

inline std::shared_ptr<platform::Rect> box(platform::Group& parent, double x, double y, double w, double h,
                                           platform::Color c) {
    auto r = std::make_shared<platform::Rect>(w, h);
    r->anchorX = r->anchorY = 0;
    r->x = x;
    r->y = y;
    r->fill = c;
    parent.insert(r);
    return r;
}

}  // namespace testsupport
