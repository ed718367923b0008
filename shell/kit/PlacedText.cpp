/*
 * Creates a text whose position is its top-left corner, so that a caller can stack the next one
 * below it from y plus its height.
 */
#include "shell/kit/PlacedText.h"

namespace shell {

std::shared_ptr<platform::Text> placedText(platform::TextOptions options, double x, double y,
                                           platform::Color color) {
    auto t = std::make_shared<platform::Text>(std::move(options));
    t->anchorX = 0;
    t->anchorY = 0;
    t->x = x;
    t->y = y;
    t->setFillColor(color);
    return t;
}

}  // namespace shell
