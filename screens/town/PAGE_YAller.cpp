/*
 * Builds a scrolling column of tiles from the edition's table and carries out what a tile stands
 * for when it is released. drawContent creates the scroll view first, since drawTile inserts
 * everything into it. The wording and the action come from tileLines and planYAllerTap, which work
 * on the same table entry, so this code only draws, logs and dispatches. A tile is known by its
 * index throughout, and release looks the entry up again from it.
 */
#include "screens/town/PAGE_YAller.h"

#include "app/kit/TextCleaning.h"
#include "app/scene/SceneNames.h"
#include "app/scene/WebPageParams.h"
#include "platform/display/Image.h"
#include "platform/display/Text.h"
#include "screens/town/YAllerTileTap.h"
#include "shell/kit/PageFrame.h"
#include "shell/kit/TilePress.h"

namespace screens::town {

namespace {

constexpr double kTileHeight = 150;
constexpr double kSubtitleHeight = 20;
constexpr double kIconSide = 50;
// A finger that moves further up or down scrolls the column.
constexpr double kDragHandOver = 5;

std::shared_ptr<platform::Text> whiteBold(const std::string& text, double size, double x, double y) {
    auto t = std::make_shared<platform::Text>(
        platform::TextOptions{.text = text, .font = platform::kSystemFontBold, .fontSize = size});
    t->setFillColor({1, 1, 1, 1});
    t->x = x;
    t->y = y;
    return t;
}

}  // namespace

PAGE_YAller::PAGE_YAller(app::AppContext& ctx)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreenBackHome()) {}

shell::ScreenFrame::HeaderText PAGE_YAller::headerText(const platform::Params&) const {
    return {"S'Y DEPLACER", std::nullopt, ctx_.config.sectionColor("yaller")};
}

void PAGE_YAller::drawContent(platform::Group& view, const platform::Params&) {
    const double w = ctx_.globals.W, h = ctx_.globals.H;
    const double top = headerBottom();
    // The bar writes ASCII capitals only: the accented letters are upper-cased first.
    auto subtitle =
        shell::createsmallbar(ctx_, app::upperstr("Plusieurs moyens de locomotion à votre service"),
                              ctx_.config.sectionColor("yaller"));
    subtitle->y = top;
    view.insert(subtitle);

    platform::ScrollViewOptions o;
    o.left = 0;
    o.top = top + kSubtitleHeight;
    o.width = w;
    // The height is what remains of the screen below the sub-title, so the scroll view ends at the
    // bottom edge: with top 60 and H 480 it starts at 80 and is 400 high.
    o.height = h - (top + kSubtitleHeight);
    o.horizontalScrollDisabled = true;
    scroll_ = platform::newScrollView(ctx_.sys, o);
    view.insert(scroll_);

    // Drops the tiles of an earlier drawing, so that positions in tiles_ keep matching the indexes
    // of the table.
    tiles_.clear();
    for (std::size_t i = 0; i < ctx_.config.yallerTiles.size(); ++i) drawTile(i);
}

void PAGE_YAller::drawTile(std::size_t index) {
    const app::GettingAroundTile& entry = ctx_.config.yallerTiles[index];
    const double w = ctx_.globals.W;
    // Positions are relative to the scroll view's content: the tile at index 2 has its centre at
    // 375 and spans 300 to 450, directly under the one before it.
    const double centre = kTileHeight * static_cast<double>(index) + kTileHeight / 2;

    auto tile = std::make_shared<platform::Rect>(w, kTileHeight);
    tile->x = w / 2;
    tile->y = centre;
    tile->setFillColor(app::toColor(ctx_.palette.RGB(entry.color)));
    tile->name = entry.text;
    // The listener belongs to the tile, so it captures a plain pointer: a shared one would make
    // the tile own itself and never be freed.
    platform::DisplayObject* raw = tile.get();
    tile->addTouchListener([this, raw, index](const platform::TouchEvent& e) {
        return shell::pressTile(ctx_.sys.stage, *raw, e, kDragHandOver, [this, index] { release(index); });
    });
    scroll_->insert(tile);
    tiles_.push_back(tile);

    auto& transitions = ctx_.sys.transitions;
    auto title = whiteBold(entry.text, 22, w / 2, centre - 40);
    title->alpha = 0;
    scroll_->insert(title);
    // The two animations follow one another: the icon fades in from 250 to 500 ms while rising 10
    // points to the centre, then the title fades in from 500 to 750 ms.
    transitions.to(title, {.time = 250, .delay = 500, .alpha = 1});

    const std::string iconFile = ctx_.sys.files.path(platform::Dir::Resource, "graphics/" + entry.icon);
    // A tile whose icon cannot be loaded is drawn without one; its texts and its touch handling
    // stay the same.
    if (auto icon = platform::Image::load(iconFile, kIconSide, kIconSide)) {
        icon->x = w / 2;
        icon->y = centre + 10;
        icon->alpha = 0;
        scroll_->insert(icon);
        transitions.to(icon, {.time = 250, .delay = 250, .y = centre, .alpha = 1});
    }

    // These two lines are inserted after the tile, so they lie over its coloured rectangle, and
    // they are visible at once, without a fade.
    const TileLines lines = tileLines(entry);
    scroll_->insert(whiteBold(lines.kind, 10, w / 2, centre + 40));
    scroll_->insert(whiteBold(lines.detail, 10, w / 2, centre + 50));
}

void PAGE_YAller::release(std::size_t index) {
    // The index was captured when the tile was drawn, so it is checked against the table as it
    // stands now before the entry is read.
    if (index >= ctx_.config.yallerTiles.size()) return;
    const app::GettingAroundTile& entry = ctx_.config.yallerTiles[index];
    logSelectContent("Bouton Page Sedéplacer", entry.text);
    const YAllerTap tap = planYAllerTap(entry, ctx_.sys.device.isAndroid());
    auto& scenes = ctx_.sys.scenes;
    auto& device = ctx_.sys.device;
    switch (tap.open) {
        case YAllerTap::Open::LocalPage:
        case YAllerTap::Open::WebPage: {
            // Both kinds share one path and differ only in the overlay's scene name; the target
            // and title travel as its parameters.
            const char* overlay = tap.open == YAllerTap::Open::LocalPage ? app::scene::PAGE_LocalWebsite
                                                                         : app::scene::PAGE_ExternWebsite;
            // Built anew with these parameters; no theIcon, so the overlay keeps its pictogram.
            scenes.removeScene(overlay, true);
            scenes.showOverlay(overlay, {true, platform::Effect::None, 0,
                                         app::WebPageParams{tap.target, tap.title, std::nullopt}.toParams()});
            break;
        }
        case YAllerTap::Open::Call:
            // The alert is answered after this method has returned, so the number is copied into
            // the callback. Button indexes count from 1: only "Appeler" dials, while "Annuler" or
            // a dismissed alert does nothing.
            ctx_.sys.native.showAlert("Appel", tap.number, {"Appeler", "Annuler"},
                                      [this, number = tap.number](const platform::AlertResult& r) {
                                          if (!r.dismissed && r.index == 1)
                                              ctx_.sys.device.openURL("tel:" + number);
                                      });
            break;
        case YAllerTap::Open::App:
            // A missing or empty scheme skips the system query and goes straight to the store
            // question below. When the app can be opened, the break leaves the switch, so the
            // question is not asked.
            if (tap.scheme && !tap.scheme->empty() && device.canOpenURL(*tap.scheme)) {
                device.openURL(*tap.scheme);
                break;
            }
            ctx_.sys.native.showAlert("", "Souhaitez vous télécharger l'application", {"Oui", "Non"},
                                      [this, store = tap.target](const platform::AlertResult& r) {
                                          if (!r.dismissed && r.index == 1) ctx_.sys.device.openURL(store);
                                      });
            break;
        case YAllerTap::Open::Nothing:
            break;
    }
}

}  // namespace screens::town
