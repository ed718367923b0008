#include "screens/home/HomeTiles.h"

#include <map>
#include <string>

#include "app/Print.h"
#include "app/colorsRGB.h"
#include "app/kit/TextCleaning.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "screens/home/HomeTileTap.h"
#include "shell/kit/BadgePulse.h"

namespace screens::home {

namespace {

using platform::Dir;
namespace scene = app::scene;

constexpr double kRevealStart = 2000;  // the icons rise from here on, 100 ms apart
constexpr double kBadgeSide = 28, kBadgeInset = 18;
// The badge's mask picture is 112 pixels square.
constexpr const char* kBadgeMask = "graphicsCommon/RoundedMask.png";
constexpr double kBadgeMaskSide = 112;

// The icon file of a tile, by the first rule that matches.
struct TileIcon {
    Dir dir;
    std::string name;
    double size;
};
TileIcon tileIcon(const app::HomeTile& tile) {
    const std::string& go = tile.goto_;
    auto has = [&](const char* piece) { return go.find(piece) != std::string::npos; };
    if (isNewsTile(tile) && !newsSlot(tile).empty())
        return {Dir::Temporary, "imgs_actu" + newsSlot(tile) + "/" + tile.picto, 60};
    if (isDealTile(tile) && !dealSlot(tile).empty())
        return {Dir::Temporary, "imgs_bp" + dealSlot(tile) + "/" + tile.picto, 60};
    if (has(scene::PAGE_ExternWebsite) || has(scene::PAGE_LinkApp) || has(scene::PAGE_Commerces_List) ||
        has(scene::PAGE_Commerces_SC))
        return {Dir::Temporary, "imgs_link" + std::to_string(tile.id.value_or(0)) + "/" + tile.picto, 60};
    if (tile.pictospe) return {Dir::Resource, "graphics/" + tile.picto, 100};
    return {Dir::Resource, "graphicsCommon/" + tile.picto, 100};
}

std::shared_ptr<platform::Text> whiteBold(const std::string& text) {
    auto t = std::make_shared<platform::Text>(
        platform::TextOptions{.text = text, .font = platform::kSystemFontBold, .fontSize = 12});
    t->setFillColor({1, 1, 1, 1});
    return t;
}

// The icon starts invisible 20 points low and rises into place, later for each later tile.
void drawIcon(app::AppContext& ctx, platform::Group& tile, const app::HomeTile& entry, int position) {
    const TileIcon icon = tileIcon(entry);
    auto image = platform::Image::load(ctx.sys.files.path(icon.dir, icon.name), icon.size, icon.size);
    if (!image) {
        app::print(ctx, "PAGE_Accueil: no icon " + icon.name);
        return;
    }
    image->y = 20;
    image->alpha = 0;
    tile.insert(image);
    platform::TransitionParams rise;
    rise.delay = kRevealStart + 100.0 * position;
    rise.time = 400;
    rise.y = 0;
    rise.alpha = 1;
    rise.easing = platform::Easing::InOutExpo;
    ctx.sys.transitions.to(image, std::move(rise));
}

void drawBadge(app::AppContext& ctx, platform::Group& tile, const app::HomeTile& entry, double cell,
               TileBadges& badges) {
    const bool deal = isDealTile(entry);
    const app::SlotKind kind = deal ? app::SlotKind::Deal : app::SlotKind::News;
    const std::string slot = deal ? dealSlot(entry) : newsSlot(entry);
    const int count = ctx.slots.unread(kind, slot);

    auto badge = std::make_shared<platform::Group>();
    badge->name = "badge";
    badge->x = cell / 2 - kBadgeInset;
    badge->y = -cell / 2 + kBadgeInset;
    auto square = std::make_shared<platform::Rect>(kBadgeSide, kBadgeSide);
    square->setFillColor(platform::Color::grey(1, 0.4));
    square->mask = platform::Mask{ctx.sys.files.path(Dir::Resource, kBadgeMask), kBadgeSide / kBadgeMaskSide,
                                  kBadgeSide / kBadgeMaskSide};
    badge->insert(square);
    auto number = whiteBold(std::to_string(count));
    badge->insert(number);
    badge->isVisible = count > 0;
    tile.insert(badge);

    badges[{kind, slot}] = shell::UnreadBadge{badge, number};
    shell::pulseBadge(ctx.sys.loop, badge, shell::shownOnStage(badge));
}

}  // namespace

void prepareTilePictures(app::AppContext& ctx) {
    bool badged = false;
    for (const app::HomeTile& entry : ctx.config.btnaccueil) {
        if (entry.visible != 1) continue;
        const TileIcon icon = tileIcon(entry);
        platform::Image::prepare(ctx.sys.files.path(icon.dir, icon.name));
        badged = badged || isDealTile(entry) || isNewsTile(entry);
    }
    if (badged) platform::Image::prepareMask(ctx.sys.files.path(Dir::Resource, kBadgeMask));
}

platform::Point cellCentre(std::size_t index, double W) {
    const double cell = W / 3;
    return {(static_cast<double>(index % 3) + 0.5) * cell,
            kGridTop + (static_cast<double>(index / 3) + 0.5) * cell};
}

std::shared_ptr<platform::Group> drawTile(app::AppContext& ctx, std::size_t index, TileBadges& badges) {
    auto& entry = ctx.config.btnaccueil.at(index);
    if (isDealTile(entry) && !entry.bpnumber) entry.bpnumber = "";
    if (isNewsTile(entry) && !entry.actunumber) entry.actunumber = "";
    if (entry.visible != 1) return nullptr;

    const double cell = ctx.globals.W / 3;
    auto tile = std::make_shared<platform::Group>();
    tile->name = "tile:" + entry.text;
    const platform::Point centre = cellCentre(index, ctx.globals.W);
    tile->x = centre.x;
    tile->y = centre.y;

    auto faint = std::make_shared<platform::Rect>(cell, cell);
    faint->setFillColor(platform::Color::grey(0.9, 0.05));
    tile->insert(faint);
    auto square = std::make_shared<platform::Rect>(cell - 5, cell - 5);
    platform::Color colour = app::toColor(ctx.palette.RGB(entry.color));
    colour.a = 0.95;
    square->setFillColor(colour);
    tile->insert(square);

    drawIcon(ctx, *tile, entry, static_cast<int>(index) + 1);

    auto label = whiteBold(entry.goto_ == scene::PAGE_LaVille ? app::gsubs(entry.text, "", 14) : entry.text);
    label->y = 40;
    tile->insert(label);

    if (isDealTile(entry) || isNewsTile(entry)) drawBadge(ctx, *tile, entry, cell, badges);
    return tile;
}

}  // namespace screens::home
