/*
 * Draws the card shown for a stored pass: a coloured panel, a title, a white card and a log-out
 * button, gathered in one group. With an emblem the card holds that picture and the caption over
 * it; without one, the caption sits at the bottom and the item's photo above it, put in by a
 * callback once it is loaded. Positions are counted inside the group, itself placed at top. The
 * caller inserts the returned group and learns of a log-out through onLogOut.
 */
#include "screens/passes/PassCard.h"

#include "app/kit/TextCleaning.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "shell/kit/CachedImage.h"
#include "shell/kit/PageFrame.h"

namespace screens::passes {

namespace {

constexpr double kCardHeight = 260, kCardRadius = 12;
constexpr double kCaptionWidth = 200;
constexpr double kPictureWidth = 100, kPictureHeight = 200;
constexpr double kPictureGap = 20;
constexpr double kEmblemSize = 250;

std::shared_ptr<platform::Text> text(const std::string& s, const char* font, double size,
                                     platform::Color color, double width = 0) {
    auto t = std::make_shared<platform::Text>(platform::TextOptions{
        .text = s, .font = font, .fontSize = size, .width = width, .align = platform::TextAlign::Center});
    t->setFillColor(color);
    return t;
}

}  // namespace

std::shared_ptr<platform::Group> makePassCard(app::AppContext& ctx, double top, const PassCardTexts& texts,
                                              std::function<void()> onLogOut) {
    const double w = ctx.globals.W, h = ctx.globals.H;
    auto group = std::make_shared<platform::Group>();
    group->name = "monCongresScreen";
    group->y = top;

    auto panel = std::make_shared<platform::Rect>(w, h - top);
    panel->anchorX = panel->anchorY = 0;
    panel->setFillColor(app::toColor(ctx.palette.RGB("ZELKpink")));
    group->insert(panel);

    // The card is centred in what lies below top: with H 480 and top 80, cardY is 200, cardTop 70
    // and cardBottom 330.
    const double cardY = (h - top) / 2;
    const double cardTop = cardY - kCardHeight / 2, cardBottom = cardY + kCardHeight / 2;

    auto title = text(texts.title, platform::kSystemFont, 18, {1, 1, 1, 1});
    title->x = w / 2;
    title->y = cardTop - 20;
    group->insert(title);

    auto card = std::make_shared<platform::RoundedRect>(w - 40, kCardHeight, kCardRadius);
    card->x = w / 2;
    card->y = cardY;
    card->setFillColor({1, 1, 1, 1});
    group->insert(card);

    if (!texts.emblem.empty()) {
        // A picture that fails to load is left out, and the caption is still drawn.
        if (auto emblem = platform::Image::load(ctx.sys.files.path(platform::Dir::Resource, texts.emblem),
                                                kEmblemSize, kEmblemSize)) {
            emblem->name = "passEmblem";
            emblem->x = w / 2;
            emblem->y = cardY;
            group->insert(emblem);
        }
        auto caption =
            text(app::gsubs(texts.caption, "up"), platform::kSystemFontBold, 10, {0, 0, 0, 1}, kCaptionWidth);
        caption->x = w / 2;
        // Same centre as the emblem and inserted after it, so the text lies on top of the picture.
        caption->y = cardY;
        group->insert(caption);
    } else {
        auto caption =
            text(app::gsubs(texts.caption, "up"), platform::kSystemFontBold, 12, {0, 0, 0, 1}, kCaptionWidth);
        caption->x = w / 2;
        caption->anchorY = 1;
        caption->y = cardBottom - 15;
        group->insert(caption);
        // Worked upwards from the card's bottom, as the caption's height depends on how its text
        // wraps: with cardBottom 330 and a caption 45 high, it spans 270 to 315 and the picture's
        // bottom edge is at 250.
        const double captionTop = caption->y - caption->height();

        // The picture from the ImageCache, or downloaded into it when the list has not fetched it.
        const double pictureBottom = captionTop - kPictureGap;
        // Held weakly so that a pending download does not keep a closed card alive; the callback
        // checks both that the group still exists and that it was not removed.
        std::weak_ptr<platform::Group> owner = group;
        shell::loadCachedImage(
            ctx, texts.photo, shell::CacheUse::Reuse,
            [&ctx, owner, w, pictureBottom](std::shared_ptr<platform::Image> picture) {
                auto card = owner.lock();
                if (!card || card->isRemoved()) return;
                shell::fitImage(*picture, kPictureWidth, kPictureHeight, true);
                picture->name = "passPicture";
                picture->anchorY = 1;
                picture->x = w / 2;
                picture->y = pictureBottom;
                // Invisible until the transition below fades it in, so a late picture does not pop
                // up.
                picture->alpha = 0;
                card->insert(picture);
                ctx.sys.transitions.to(picture, {.time = kPassCardFade, .alpha = 1});
            },
            group->watch());
    }

    const std::string resources = ctx.sys.files.path(platform::Dir::Resource, "");
    if (auto badge = platform::Image::load(
            ctx.sys.files.path(platform::Dir::Resource, "graphicsCommon/attachebadge.png"), 58, 51)) {
        badge->xScale = -1;
        // Half of the 58 wide badge is 29, so this centre lets it stick out 10 past the card's
        // right edge: with w 320 the card ends at 300, the badge at 310.
        badge->x = w - 20 - 29 + 10;
        badge->y = cardTop + 25 - 10;
        group->insert(badge);
    }

    platform::ButtonOptions o;
    o.id = "btn_logout";
    o.x = w / 2;
    o.y = cardBottom + 30;
    o.width = o.height = 25;
    o.defaultFile = o.overFile = "graphicsCommon/picto_logout.png";
    o.baseDir = resources;
    // The log-out removes the card and this button: it runs once the touch is over.
    o.onRelease = [&ctx, onLogOut = std::move(onLogOut)](const platform::ButtonEvent&) {
        ctx.sys.loop.post(onLogOut);
    };
    group->insert(platform::newButton(ctx.sys, std::move(o)));
    auto logout = text("se deconnecter", platform::kSystemFont, 12, {1, 1, 1, 1});
    logout->x = w / 2;
    logout->y = cardBottom + 55;
    group->insert(logout);
    return group;
}

}  // namespace screens::passes
