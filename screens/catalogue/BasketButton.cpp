/*
 * Draws the floating basket button and its count badge, and shows them only for a positive count.
 * createPanier() builds both circles once in a group that starts invisible; updateBtnPanier() then
 * writes the count and sets the group's alpha. A count that arrives before the button exists is
 * dropped, so creation has to come first.
 */
#include "screens/catalogue/BasketButton.h"

#include <string>

#include "app/colorsRGB.h"
#include "platform/widget/Button.h"
#include "shell/basket/BasketSite.h"
#include "shell/basket/BasketStatus.h"

namespace screens {

namespace {

constexpr double kButtonRadius = 20;
constexpr double kBadgeRadius = 6;

// Button and badge share this builder and its release action, so a touch on either asks for the
// basket page.
std::shared_ptr<platform::Button> circle(app::AppContext& ctx, double radius, platform::StateColor fill,
                                         const std::string& label, double size, platform::Color text) {
    platform::ButtonOptions o;
    o.shape = platform::ButtonShape::Circle;
    o.radius = radius;
    o.width = o.height = 2 * radius;
    o.fillColor = fill;
    o.label = label;
    o.fontSize = size;
    o.labelColor = {text, text};
    o.onRelease = [&ctx](const platform::ButtonEvent&) {
        shell::sendRequestPanier(ctx, shell::basketPageAddress(ctx.config));
    };
    return platform::newButton(ctx.sys, std::move(o));
}

}  // namespace

void BasketButton::createPanier() {
    app::AppContext& ctx = ctx_;
    // A second call keeps the existing button, and with it the count shown.
    if (btnPanier_) return;
    const std::string colour = shell::produitscolor(ctx.config);
    auto group = std::make_shared<platform::Group>();
    group->name = "btnPanier";
    // The group's origin is its bottom right corner.
    group->x = ctx.globals.W - 20;
    group->y = ctx.globals.H - 30;

    auto button = circle(ctx, kButtonRadius,
                         {app::toColor(ctx.palette.RGB(colour)), app::toColor(ctx.palette.RGBdark(colour))},
                         "Panier", 10, platform::Color::grey(1));
    // Negative offsets lead back from the corner: the circle spans -40 to 0 both ways, so with W
    // at 320 its right edge lies at 300.
    button->x = -kButtonRadius;
    button->y = -kButtonRadius;
    group->insert(button);

    auto badge = circle(ctx, kBadgeRadius, {platform::Color::grey(1), platform::Color::grey(0.85)}, "0", 6,
                        platform::Color::grey(0));
    // The badge spans -12 to 0, over the button's bottom right corner; it is inserted second to
    // lie on top.
    badge->x = -kBadgeRadius;
    badge->y = -kBadgeRadius;
    group->insert(badge);

    group->alpha = 0;
    // A layer of the root stage above the scene stage: it does not slide with the screens.
    ctx.sys.stage.insert(group);
    btnPanier_ = group;
    // The label is kept so that a new count changes only its text.
    btnPanierBadge_ = std::static_pointer_cast<platform::Text>(badge->labelText()->shared_from_this());
}

void BasketButton::updateBtnPanier(std::optional<int> count) {
    if (!btnPanier_) return;
    if (count && btnPanierBadge_) btnPanierBadge_->setText(std::to_string(*count));
    // An absent count hides the button but leaves the badge's last number; 0 is written and hides
    // it as well.
    btnPanier_->alpha = count && *count > 0 ? 1 : 0;
}

}  // namespace screens
