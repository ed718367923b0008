/*
 * Hit testing for circles, and the box and size of polylines, which are worked out from their
 * points at each call.
 */
#include "platform/display/Shapes.h"

namespace platform {

bool Circle::hitsSelf(const Affine& toContent, Point p) const {
    auto box = localBox();
    // Testing in local coordinates lets the inverse map take care of scale and rotation.
    Point local = toContent.inverted().map(p);
    double cx = (box->xMin + box->xMax) / 2, cy = (box->yMin + box->yMax) / 2;
    double r = radius();
    return (local.x - cx) * (local.x - cx) + (local.y - cy) * (local.y - cy) <= r * r;
}

Line::Line(std::vector<Point> pts) : DisplayObject(Kind::Line) {
    if (!pts.empty()) {
        originX_ = pts.front().x;
        originY_ = pts.front().y;
        x = originX_;
        y = originY_;
    }
    // Points (10, 20) and (15, 30) are kept as (0, 0) and (5, 10), with x = 10 and y = 20.
    for (auto& p : pts) points_.push_back({p.x - originX_, p.y - originY_});
    strokeWidth = 1;
    stroke = Color{1, 1, 1, 1};
}

std::optional<Bounds> Line::localBox() const {
    Bounds b = Bounds::empty();
    for (auto& p : points_) b.include(p);
    if (b.isEmpty()) return std::nullopt;
    double h = strokeWidth / 2;
    return Bounds{b.xMin - h, b.yMin - h, b.xMax + h, b.yMax + h};
}

double Line::width() const {
    auto b = localBox();
    return b ? b->width() : 0;
}

double Line::height() const {
    auto b = localBox();
    return b ? b->height() : 0;
}

}  // namespace platform
