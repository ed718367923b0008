/*
 * Requests the balance on construction and draws the badge when an answer comes, at most once. The
 * page's group is held weakly, so a late answer does not keep it alive and draws nothing once it
 * has gone. The destructor takes a drawn badge off the page.
 */
#include "screens/merchants/sections/LoyaltyBadge.h"

#include <algorithm>

#include "app/colorsRGB.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"

namespace screens::merchants {

namespace {

// No x is set, so the lines share the badge's own origin; the text is returned for its width to be
// measured.
std::shared_ptr<platform::Text> centred(platform::Group& into, const std::string& text, bool bold,
                                        double size, platform::Color colour, double y) {
    auto t = std::make_shared<platform::Text>(platform::TextOptions{
        .text = text, .font = bold ? platform::kSystemFontBold : platform::kSystemFont, .fontSize = size});
    t->y = y;
    t->setFillColor(colour);
    into.insert(t);
    return t;
}

}  // namespace

LoyaltyBadge::LoyaltyBadge(app::AppContext& ctx, platform::Group& over, double width,
                           const std::string& fidind, const std::string& asnumber)
    : ctx_(ctx), width_(width) {
    // The group must already be owned by a shared_ptr. This is stored before the request because
    // draw() needs it.
    over_ = std::static_pointer_cast<platform::Group>(over.shared_from_this());
    asked_ = app::askMerchantBalance(
        ctx, fidind, asnumber, [this](const app::BalanceBadge& badge) { draw(badge); }, life_.watch());
}

LoyaltyBadge::~LoyaltyBadge() {
    if (badge_ && !badge_->isRemoved()) badge_->removeSelf();
}

void LoyaltyBadge::draw(const app::BalanceBadge& shown) {
    auto over = over_.lock();
    if (!over || over->isRemoved() || badge_) return;
    badge_ = std::make_shared<platform::Group>();
    badge_->name = "loyaltyBadge";
    // Inserted first so that it lies under the texts, with width 0 until the widest line is known.
    auto box = std::make_shared<platform::RoundedRect>(0, kHeight, 5);
    box->setFillColor({1, 1, 1, 1});
    badge_->insert(box);
    const platform::Color main = app::toColor(ctx_.palette.RGB(ctx_.config.maincolor));
    const platform::Color black{0, 0, 0, 1};
    const double widest = std::max({centred(*badge_, shown.number, true, 30, main, 20)->width(),
                                    centred(*badge_, shown.unit, false, 10, main, 42)->width(),
                                    centred(*badge_, shown.line1, false, 6, black, 53)->width(),
                                    centred(*badge_, shown.line2, false, 6, black, 61)->width()});
    box->setSize(widest + 30, kHeight);
    // With a content width of 320 and a widest line of 90, the box is 120 wide and x is 320 - 10 -
    // 60 = 250, which puts the right edge at 310.
    box->y = kHeight / 2;
    // The badge's origin: the middle of its top edge.
    badge_->x = width_ - 10 - (widest + 30) / 2;
    badge_->y = kStartTop;
    // Starts invisible and at the lower position, the state from which the transition below runs.
    badge_->alpha = 0;
    over->insert(badge_);
    ctx_.sys.transitions.to(
        badge_, {.time = 500, .delay = 500, .y = kFinalTop, .alpha = 1, .easing = platform::Easing::OutBack});
}

}  // namespace screens::merchants
