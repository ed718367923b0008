/*
 * Creates texts and rectangles and passes them through one helper that sets anchor, position and
 * fill, so both kinds follow the same placement rule.
 */
#include "shell/kit/Placed.h"

namespace shell {

namespace {

// A template so that the caller gets back the concrete type, text or rectangle, and can go on
// using its own members.
template <class Shape>
std::shared_ptr<Shape> placed(std::shared_ptr<Shape> shape, double x, double y, platform::Color fill) {
    shape->anchorX = 0;
    shape->anchorY = 0;
    shape->x = x;
    shape->y = y;
    shape->setFillColor(fill);
    return shape;
}

}  // namespace

std::shared_ptr<platform::Text> placedText(platform::TextOptions options, double x, double y,
                                           platform::Color color) {
    return placed(std::make_shared<platform::Text>(std::move(options)), x, y, color);
}

std::shared_ptr<platform::Rect> placedRect(double w, double h, double x, double y, platform::Color fill) {
    return placed(std::make_shared<platform::Rect>(w, h), x, y, fill);
}

}  // namespace shell
