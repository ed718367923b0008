#include "platform/native/AlertLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Shapes.h"
#include "platform/display/Text.h"

namespace platform::alerts {

namespace {

constexpr double kBoxWidth = 270;
constexpr double kPadding = 18;
constexpr double kButtonHeight = 40;
constexpr Color kAccent{0.0, 0.47, 0.84, 1};

std::shared_ptr<Text> makeText(const std::string& text, const char* font, double size, double wrap,
                               Color color) {
    TextOptions o;
    o.text = text;
    o.font = font;
    o.fontSize = size;
    o.width = wrap;
    o.align = TextAlign::Center;
    auto t = std::make_shared<Text>(o);
    t->setFillColor(color);
    return t;
}

}  // namespace

std::shared_ptr<Group> makeAlert(const AlertInfo& info, double w, double h,
                                 std::function<void(int)> onPress) {
    auto group = std::make_shared<Group>();
    group->name = "platform.alert";

    auto cover = std::make_shared<Rect>(w, h);
    cover->anchorX = cover->anchorY = 0;
    cover->setFillColor({0, 0, 0, 0.45});
    cover->isHitTestable = true;
    cover->addTouchListener([](const TouchEvent&) { return true; });
    cover->addTapListener([](const TapEvent&) { return true; });
    group->insert(cover);

    const double boxWidth = std::min(kBoxWidth, w - 40);
    const double textWidth = boxWidth - 2 * kPadding;
    std::shared_ptr<Text> title, message;
    double contentHeight = kPadding;
    if (!info.title.empty()) {
        title = makeText(info.title, kSystemFontBold, 16, textWidth, {0.1, 0.1, 0.1, 1});
        contentHeight += title->height() + 8;
    }
    if (!info.message.empty()) {
        message = makeText(info.message, kSystemFont, 13, textWidth, {0.25, 0.25, 0.25, 1});
        contentHeight += message->height();
    }
    contentHeight += kPadding;

    const int count = static_cast<int>(info.buttons.size());
    bool inRow = count <= 3;
    if (inRow && count > 0) {
        for (const auto& label : info.buttons) {
            auto probe = makeText(label, kSystemFontBold, 14, 0, kAccent);
            if (probe->width() > boxWidth / count - 8) inRow = false;
        }
    }
    const double buttonsHeight = count == 0 ? 0 : (inRow ? kButtonHeight : kButtonHeight * count);
    const double boxHeight = contentHeight + buttonsHeight;
    const double top = (h - boxHeight) / 2;
    const double left = (w - boxWidth) / 2;

    auto box = std::make_shared<RoundedRect>(boxWidth, boxHeight, 8);
    box->x = w / 2;
    box->y = h / 2;
    box->setFillColor({1, 1, 1, 1});
    box->addTouchListener([](const TouchEvent&) { return true; });
    group->insert(box);

    double y = top + kPadding;
    if (title) {
        title->anchorY = 0;
        title->x = w / 2;
        title->y = y;
        group->insert(title);
        y += title->height() + 8;
    }
    if (message) {
        message->anchorY = 0;
        message->x = w / 2;
        message->y = y;
        group->insert(message);
    }

    const double buttonsTop = top + contentHeight;
    auto divider = std::make_shared<Rect>(boxWidth, 1);
    divider->x = w / 2;
    divider->y = buttonsTop;
    divider->setFillColor({0.85, 0.85, 0.85, 1});
    if (count > 0) group->insert(divider);
    for (int i = 0; i < count; ++i) {
        const double bw = inRow ? boxWidth / count : boxWidth;
        const double bx = inRow ? left + bw * (i + 0.5) : w / 2;
        const double by = inRow ? buttonsTop + kButtonHeight / 2 : buttonsTop + kButtonHeight * (i + 0.5);
        auto button = std::make_shared<Rect>(bw - 2, kButtonHeight - 10);
        button->x = bx;
        button->y = by;
        button->setFillColor({1, 1, 1, 1});
        button->name = "platform.alert.button";
        const int index = i + 1;
        button->addTouchListener([onPress, index, button = std::weak_ptr<Rect>(button)](const TouchEvent& e) {
            auto b = button.lock();
            if (!b) return true;
            if (e.phase == TouchPhase::Began) b->setFillColor({0.9, 0.9, 0.9, 1});
            if (e.phase == TouchPhase::Cancelled) b->setFillColor({1, 1, 1, 1});
            if (e.phase == TouchPhase::Ended) {
                b->setFillColor({1, 1, 1, 1});
                if (onPress) onPress(index);
            }
            return true;
        });
        group->insert(button);
        auto label = makeText(info.buttons[i], kSystemFontBold, 14, 0, kAccent);
        label->x = bx;
        label->y = by;
        group->insert(label);
    }
    return group;
}

std::shared_ptr<Group> makeIndicator(double w, double h) {
    auto group = std::make_shared<Group>();
    group->name = "platform.activityIndicator";
    group->x = w / 2;
    group->y = h / 2;
    auto back = std::make_shared<RoundedRect>(64, 64, 10);
    back->setFillColor({0, 0, 0, 0.65});
    group->insert(back);
    auto spokes = std::make_shared<Group>();
    for (int i = 0; i < 12; ++i) {
        auto spoke = std::make_shared<RoundedRect>(3, 9, 1.5);
        const double a = i * 30.0 * M_PI / 180.0;
        spoke->x = 14 * std::sin(a);
        spoke->y = -14 * std::cos(a);
        spoke->rotation = i * 30.0;
        spoke->setFillColor({1, 1, 1, 0.25 + 0.75 * (i / 11.0)});
        spokes->insert(spoke);
    }
    group->insert(spokes);
    return group;
}

void turnIndicator(Group& indicator, double now) {
    if (indicator.numChildren() < 2) return;
    const int step = static_cast<int>(now / 80.0) % 12;
    indicator.child(1)->rotation = step * 30.0;
}

}  // namespace platform::alerts
