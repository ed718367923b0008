/*
 * Draws a badge over the page and redraws it from the answers of a poll. The constructor builds
 * the shapes with starting texts, lays them out, queues the entrance and only then starts the
 * poll, whose answers come to show(). The poll's callback holds a bare pointer to this object, so
 * the destructor stops the poll before it takes the group off the page.
 */
#include "screens/merchants/sections/ParkingBadgeView.h"

#include <algorithm>

#include "app/colorsRGB.h"

namespace screens::merchants {

namespace {

constexpr double kLineLength = 50;
const platform::Color kWhite{1, 1, 1, 1};

std::shared_ptr<platform::Text> whiteText(const std::string& text, bool bold, double size, double y) {
    auto t = std::make_shared<platform::Text>(platform::TextOptions{
        .text = text, .font = bold ? platform::kSystemFontBold : platform::kSystemFont, .fontSize = size});
    t->y = y;
    t->setFillColor(kWhite);
    return t;
}

}  // namespace

ParkingBadgeView::ParkingBadgeView(app::AppContext& ctx, platform::Group& over, double width, double top,
                                   std::string comnum)
    : ctx_(ctx),
      right_(width - 10),
      badge_(std::make_shared<platform::Group>()),
      box_(std::make_shared<platform::RoundedRect>(0, kHeight, 5)),
      figure_(whiteText(app::kNoParkingFigure, true, 30, 20)),
      caption_(whiteText(app::kParkingCaption, false, 10, 39)),
      line_(std::make_shared<platform::Rect>(kLineLength, 1)),
      poll_(ctx, std::move(comnum), [this](const app::ParkingBadgeLook& look) { show(look); }) {
    badge_->name = "parkingBadge";
    box_->anchorX = 0;
    box_->anchorY = 0;
    box_->setFillColor(kWhite);
    badge_->insert(box_);
    badge_->insert(figure_);
    badge_->insert(caption_);
    // Anchored at its left end, the line grows rightwards only.
    line_->anchorX = 0;
    line_->y = kHeight - 10;
    line_->setFillColor(kWhite);
    badge_->insert(line_);
    layout();
    badge_->y = top + kRise;
    badge_->alpha = 0;
    over.insert(badge_);
    ctx_.sys.transitions.to(
        badge_, {.time = 500, .delay = 500, .y = top, .alpha = 1, .easing = platform::Easing::OutBack});
    poll_.start();
}

ParkingBadgeView::~ParkingBadgeView() {
    poll_.stop();
    if (!badge_->isRemoved()) badge_->removeSelf();
}

// The box 30 points wider than its texts, its right edge in place; the texts centred on it.
void ParkingBadgeView::layout() {
    const double w = std::max(figure_->width(), caption_->width()) + 30;
    box_->setSize(w, kHeight);
    // With a width of 320 and texts 40 and 70 wide, the box is 100 wide, the badge runs from 210
    // to 310 and both texts centre on 50.
    badge_->x = right_ - w;
    figure_->x = caption_->x = w / 2;
}

void ParkingBadgeView::show(const app::ParkingBadgeLook& look) {
    if (look.gone) {
        // The entrance may still be waiting or running, and must not go on moving a removed group.
        ctx_.sys.transitions.cancelAll(badge_.get());
        if (!badge_->isRemoved()) badge_->removeSelf();
        return;
    }
    figure_->setText(look.figure);
    caption_->setText(look.caption);
    box_->setFillColor(app::toColor(ctx_.palette.RGB(look.colour)));
    layout();
    // The previous growth is dropped first, or two transitions could set the same width. layout()
    // has already run, so the new target is the resized box.
    ctx_.sys.transitions.cancelAll(line_.get());
    line_->setSize(0, 1);
    ctx_.sys.transitions.to(line_, {.time = app::kParkingPollMs, .width = box_->width()});
}

}  // namespace screens::merchants
