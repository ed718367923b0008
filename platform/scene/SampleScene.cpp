/*
 * Fills the view with one display object after another at fixed coordinates over a 320 by 480
 * background, and ends with a button whose taps rewrite a counter text. The objects go through one
 * helper that positions and inserts them, so later ones lie over earlier ones. The children of the
 * container and of the turned group are inserted directly and keep their default position.
 */
#include "platform/scene/SampleScene.h"

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Stage.h"
#include "platform/display/Text.h"

namespace platform {
namespace {

// Returns the same object with its concrete type, so the caller can go on styling it after the
// parent holds it.
template <class T>
std::shared_ptr<T> place(Group& parent, std::shared_ptr<T> o, double x, double y) {
    o->x = x;
    o->y = y;
    parent.insert(o);
    return o;
}

}  // namespace

void SampleScene::create(Group& view, const Params&) {
    auto bg = place(view, std::make_shared<Rect>(320, 480), 0, 0);
    // Anchor 0 makes x and y the top-left corner, so the rectangle spans 0 to 320 and 0 to 480.
    bg->anchorX = bg->anchorY = 0;
    bg->setFillColor(Color::grey(0.96));

    auto title =
        place(view, std::make_shared<Text>(TextOptions{"Platform test scene", kSystemFontBold, 16}), 160, 20);
    title->setFillColor(Color::rgb255(213, 3, 118));

    auto rect = place(view, std::make_shared<Rect>(60, 40), 50, 70);
    rect->setFillColor(Color::rgb(1, 0, 0));
    rect->name = "red rect";

    auto rounded = place(view, std::make_shared<RoundedRect>(60, 40, 8), 130, 70);
    rounded->setFillColor(Color::rgb(0, 0.6, 0));
    rounded->stroke = Color::rgb(0, 0, 0);
    rounded->strokeWidth = 2;

    auto circle = place(view, std::make_shared<Circle>(20), 210, 70);
    circle->setFillColor(Color::rgb(0, 0, 1));

    auto line =
        place(view, std::make_shared<Line>(std::vector<Point>{{250, 50}, {300, 90}, {310, 60}}), 0, 0);
    // Replaces the 0, 0 given to place() with the line's first point.
    line->x = 250;
    line->y = 50;
    line->stroke = Color::rgb(0.5, 0, 0.5);
    line->strokeWidth = 3;

    auto wrapped =
        place(view,
              std::make_shared<Text>(TextOptions{"Un texte assez long pour passer à la ligne, mesuré "
                                                 "avec la vraie police après le retour à la ligne.",
                                                 kSystemFont, 11, 140}),
              20, 110);
    // Anchored at the top, so however many lines the text wraps to, it grows downwards from y =
    // 110.
    wrapped->anchorX = wrapped->anchorY = 0;
    wrapped->setFillColor(Color::grey(0.2));

    auto glyph =
        place(view, std::make_shared<Text>(TextOptions{"\xef\x80\x95", "FontAwesome", 30}), 220, 140);
    glyph->setFillColor(Color::rgb255(213, 3, 118));

    auto clip = place(view, std::make_shared<Container>(80, 50), 200, 220);
    auto inside = std::make_shared<Rect>(200, 200);
    inside->setFillColor(Color::rgb(1, 0.8, 0));
    clip->insert(inside);

    auto turned = place(view, std::make_shared<Group>(), 90, 240);
    turned->rotation = 30;
    turned->xScale = 1.5;
    auto r2 = std::make_shared<Rect>(40, 20);
    r2->setFillColor(Color::rgb(0, 0.7, 0.7));
    r2->alpha = 0.8;
    turned->insert(r2);

    if (!imagePath_.empty()) {
        if (auto img = Image::load(imagePath_, 60, 60)) {
            place(view, img, 60, 330);
            // Loaded a second time so that the mask is set on one object and the first picture
            // stays whole.
            if (auto masked = Image::load(imagePath_, 60, 60)) {
                place(view, masked, 150, 330);
                // 60.0 keeps the division in floating point: the factor is 0.9375, where 60 / 64
                // in integers would give 0.
                if (!maskPath_.empty()) masked->mask = Mask{maskPath_, 60.0 / 64, 60.0 / 64, 0, 0};
            }
        }
    }

    auto counter = place(view, std::make_shared<Text>(TextOptions{"Taps: 0", kSystemFont, 14}), 160, 420);
    counter->setFillColor(Color::grey(0));
    auto button = place(view, std::make_shared<RoundedRect>(120, 36, 18), 160, 380);
    button->setFillColor(Color::rgb255(213, 3, 118));
    auto label =
        place(view, std::make_shared<Text>(TextOptions{"Touchez-moi", kSystemFontBold, 13}), 160, 380);
    label->setFillColor(Color::grey(1));
    // The button's listener holds the counter weakly, so it does not keep the text alive; once the
    // text is gone, a tap counts nothing.
    std::weak_ptr<Text> weakCounter = counter;
    button->addTapListener([this, weakCounter](const TapEvent&) {
        if (auto c = weakCounter.lock()) c->setText("Taps: " + std::to_string(++taps_));
        return true;
    });
}

}  // namespace platform
