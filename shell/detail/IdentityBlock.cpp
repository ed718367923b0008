/*
 * Builds the block from top to bottom with a running y: the title, the lines, then the button if
 * there is one. Each text adds its measured height, so a title that wraps pushes down all that
 * follows, and the last y is the block's height, which the page stacks by.
 */
#include "shell/detail/IdentityBlock.h"

#include "platform/widget/Button.h"

namespace shell {

namespace {

constexpr double kTitleSize = 13;
constexpr double kTitleWidth = 260;
constexpr double kLineGap = 4;
constexpr double kButtonHeight = 30;

}  // namespace

DetailBlock identityBlock(app::AppContext& ctx, const Identity& identity) {
    const double w = ctx.globals.W;
    auto group = std::make_shared<platform::Group>();
    auto title =
        blockText(identity.title, kTitleSize, identity.titleColor, kTextMargin, 0, kTitleWidth, true);
    title->name = "identityTitle";
    group->insert(title);
    // With a title of 16 and two lines of 13, the lines start at 20 and 37 and end at 50. A button
    // then starts at 60, and the block is 90 high.
    double y = title->height();

    for (const IdentityLine& line : identity.lines) {
        y += kLineGap;
        const bool right = line.align == platform::TextAlign::Right;
        auto text = blockText(line.text, line.size, line.color, kTextMargin, y, 0, line.bold, line.align);
        if (right) {
            // With the anchor at 1, x is the text's right edge, so lines of different lengths all
            // end at the margin.
            text->anchorX = 1;
            text->x = w - kTextMargin;
        }
        group->insert(text);
        if (line.slidesIn) {
            // Read after the right-hand case has set x, so that either kind of line slides to its
            // final place. Only x is animated: the height counts at once and the layout does not
            // wait for the slide.
            const double place = text->x;
            text->x = -w;
            ctx.sys.transitions.to(text, {.time = kSlideTime, .delay = kSlideDelay, .x = place});
        }
        y += text->height();
    }

    if (identity.button) {
        y += kBlockGap;
        const LinkButton& b = *identity.button;
        platform::ButtonOptions o;
        o.id = "btn_link";
        o.left = kTextMargin;
        o.top = y;
        o.width = w - 2 * kTextMargin;
        o.height = kButtonHeight;
        o.shape = platform::ButtonShape::RoundedRect;
        o.cornerRadius = 6;
        o.fillColor = {b.rest, b.pressed};
        o.label = b.label;
        o.font = platform::kSystemFontBold;
        o.fontSize = 12;
        o.labelColor = {platform::Color{1, 1, 1, 1}, platform::Color{1, 1, 1, 1}};
        o.handOver = platform::HandOver{kLinkButtonDrag, platform::Axis::Vertical};
        // Copied, because the identity belongs to the caller and may be gone by the time of the
        // tap.
        o.onRelease = [onRelease = b.onRelease](const platform::ButtonEvent&) {
            if (onRelease) onRelease();
        };
        group->insert(platform::newButton(ctx.sys, std::move(o)));
        y += kButtonHeight;
    }
    return {group, y};
}

}  // namespace shell
