#include "shell/kit/Placed.h"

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

std::shared_ptr<platform::Rect> placedRect(double w, double h, double x, double y, platform::Color fill) {
    auto r = std::make_shared<platform::Rect>(w, h);
    r->anchorX = 0;
    r->anchorY = 0;
    r->x = x;
    r->y = y;
    r->setFillColor(fill);
    return r;
}

}  // namespace shell
