/*
 * Builds the plain rectangles and bars of a screen from the content width and height in
 * `ctx.globals`, and rescales pictures to fit a box. The builders return objects that belong to no
 * view yet, so the caller inserts them. Both sub-title bars come from one helper and differ by
 * their inset.
 */
#include "shell/kit/PageFrame.h"

#include <cmath>

#include "app/colorsRGB.h"
#include "app/kit/TextCleaning.h"

namespace shell {

namespace {

constexpr double kBarHeight = 20;

std::shared_ptr<SmallBar> smallBar(const app::AppContext& ctx, std::string_view text,
                                   const std::optional<std::string>& color, double inset) {
    auto group = std::make_shared<SmallBar>();
    const double w = ctx.globals.W;
    group->bar = std::make_shared<platform::Rect>(w - 2 * inset, kBarHeight);
    group->bar->anchorX = group->bar->anchorY = 0;
    group->bar->x = inset;
    group->bar->setFillColor(toColor(ctx.palette.RGBdark(color ? *color : ctx.config.secondarycolor)));
    group->insert(group->bar);

    auto label = std::make_shared<platform::Text>(platform::TextOptions{
        .text = app::capitals(text), .font = platform::kSystemFontBold, .fontSize = 10});
    label->anchorX = 0;
    label->x = 5 + inset;
    label->y = kBarHeight / 2;
    label->setFillColor({1, 1, 1, 1});
    group->insert(label);
    // Only the full-width bar exposes its text; callers of the inset one must expect a null
    // `texte`.
    if (inset == 0) group->texte = label;
    return group;
}

}  // namespace

std::shared_ptr<platform::Rect> createbackground(const app::AppContext& ctx) {
    auto bg = std::make_shared<platform::Rect>(ctx.globals.W, ctx.globals.H);
    bg->x = ctx.globals.W / 2;
    bg->y = ctx.globals.H / 2;
    bg->setFillColor({1, 1, 1, 1});
    return bg;
}

std::shared_ptr<platform::Rect> createbordermenu(const app::AppContext& ctx) {
    auto border = std::make_shared<platform::Rect>(2, ctx.globals.H);
    border->anchorX = border->anchorY = 0;
    // With a left anchor and a width of 2, the right edge falls on x 0, so the strip stays out of
    // sight until the view moves right.
    border->x = -2;
    border->y = 0;
    border->setFillColor({1, 1, 1, 1});
    return border;
}

std::shared_ptr<SmallBar> createsmallbar(const app::AppContext& ctx, std::string_view text,
                                         const std::optional<std::string>& color) {
    return smallBar(ctx, text, color, 0);
}

std::shared_ptr<SmallBar> createsmallbarspe(const app::AppContext& ctx, std::string_view text,
                                            const std::optional<std::string>& color) {
    return smallBar(ctx, text, color, 4);
}

void fitImage(platform::DisplayObject& object, double maxWidth, double maxHeight, bool upscale) {
    // A group reports its extent with its own scale applied: take that scale out again.
    double w = object.width(), h = object.height();
    if (object.isGroup()) {
        // The absolute value keeps the size of a mirrored group positive; a zero scale gives size
        // 0, which ends the call below instead of dividing by zero.
        w = object.xScale != 0 ? w / std::abs(object.xScale) : 0;
        h = object.yScale != 0 ? h / std::abs(object.yScale) : 0;
    }
    if (!(w > 0) || !(h > 0)) return;
    // Height decides first, then width if needed: 200 by 100 into 100 by 100 starts at factor 1,
    // is too wide, and ends at 0.5.
    double factor = maxHeight / h;
    if (w * factor > maxWidth) factor = maxWidth / w;
    if (!upscale && factor > 1) return;
    // Multiplying keeps the sign of each scale, so a mirrored object stays mirrored.
    object.xScale *= factor;
    object.yScale *= factor;
}

}  // namespace shell
