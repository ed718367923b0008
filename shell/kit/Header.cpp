/*
 * Builds a screen's header and its menu button. createhead stacks a status band, a title bar, the
 * title, the town line and a pictogram in one group, and keeps each part in a field of that group.
 * The pictogram follows the scene name it is given, with fallbacks down to a general picture.
 * createbtnmenu makes the button separately and records it in the globals, where other header code
 * reads its position.
 */
#include "shell/kit/Header.h"

#include "app/colorsRGB.h"
#include "app/kit/ImageNames.h"
#include "app/kit/TextCleaning.h"
#include "app/scene/SceneNames.h"

namespace shell {

namespace {

constexpr std::string_view kInfoPicto = "picto_info.png";
namespace scene = app::scene;

std::string pictoOf(const app::EditionConfig& config, std::string_view word) {
    const auto* style = config.section(std::string(word));
    return style ? style->picto : std::string(kInfoPicto);
}

// The limit of the current scene's row (the default of a scene without one).
int titleLimit(const app::AppContext& ctx) {
    // The limit goes by the scene that is current now, not by the sceneName given to createhead,
    // so the two may come from different rows of the table.
    const app::ScreenRow* row = ctx.screenTable.find(ctx.sys.scenes.currentSceneName());
    const app::TitleLimit limit = row ? row->titleLimit : app::TitleLimit{};
    return ctx.config.isnotavelo ? limit.whiteLabel : limit.tavelo;
}

std::shared_ptr<platform::Text> whiteText(std::string text, double size, double x, double y) {
    auto t =
        std::make_shared<platform::Text>(platform::TextOptions{.text = std::move(text), .fontSize = size});
    t->x = x;
    t->y = y;
    t->setFillColor({1, 1, 1, 1});
    return t;
}

// The pictogram's picture: the news slot's own, else the section's, else the information one.
std::shared_ptr<platform::Image> loadPicto(const app::AppContext& ctx, std::string_view sceneName) {
    const auto& files = ctx.sys.files;
    const std::string& quelleactu = ctx.session.quelleactu;
    const app::ScreenRow* row = ctx.screenTable.find(sceneName);
    // The slot's picture is used only when the row asks for it, quelleactu is set, the slot exists
    // and its file is already in the temporary directory. Nothing is downloaded here; a failure at
    // any step leads to the section's picture.
    if (row && row->newsSlotPicto && !quelleactu.empty()) {
        if (const app::ContentSlot* slot = ctx.slots.bySuffix(app::SlotKind::News, quelleactu)) {
            const std::string name = app::extractImageName(slot->infosbtn.urlpicto1x);
            if (!name.empty()) {
                const std::string rel = slot->imageFolder() + "/" + name;
                if (files.exists(platform::Dir::Temporary, rel)) {
                    if (auto img = platform::Image::load(files.path(platform::Dir::Temporary, rel), 17, 17))
                        return img;
                }
            }
        }
        // The slot's pictogram did not come in: the section's own stands in.
    }
    // The second entry serves when the section's file is absent or does not load. If neither
    // loads, the result is null and createhead leaves the pictogram out.
    for (const std::string& file : {headerPictoFile(ctx, sceneName), std::string(kInfoPicto)}) {
        const std::string rel = "graphicsCommon/" + file;
        if (!files.exists(platform::Dir::Resource, rel)) continue;
        if (auto img = platform::Image::load(files.path(platform::Dir::Resource, rel), 50, 50)) return img;
    }
    return nullptr;
}

}  // namespace

double statusBarHeight(const app::AppContext& ctx) {
    return ctx.sys.device.systemInfo().statusBarHeight;
}

std::string headerPictoFile(const app::AppContext& ctx, std::string_view sceneName) {
    const app::ScreenRow* row = ctx.screenTable.find(sceneName);
    // A scene without a row, or a row that names no pictogram, gets the information picture.
    if (!row || row->headerPicto.empty()) return std::string(kInfoPicto);
    return pictoOf(ctx.config, row->headerPicto);
}

std::shared_ptr<HeaderGroup> createhead(app::AppContext& ctx, const std::optional<std::string>& title,
                                        std::string_view sceneName,
                                        const std::optional<std::string>& hidePicto,
                                        const std::optional<std::string>& color) {
    const double w = ctx.globals.W;
    const double sb = statusBarHeight(ctx);
    const platform::Color fill = toColor(ctx.palette.RGB(color ? *color : ctx.config.maincolor));
    auto head = std::make_shared<HeaderGroup>();

    // The band takes the width of the viewable stage, while the title bar below takes the content
    // width. With a status bar of 20 the band covers 0 to 20 and the bar, centred at 45, covers 20
    // to 70, so they meet without a gap.
    head->statusBand = std::make_shared<platform::Rect>(ctx.sys.stage.viewableWidth(), sb);
    head->statusBand->x = w / 2;
    head->statusBand->y = sb / 2;
    head->statusBand->setFillColor(fill);
    head->insert(head->statusBand);

    head->titleBar = std::make_shared<platform::Rect>(w, 50);
    head->titleBar->x = w / 2;
    head->titleBar->y = 25 + sb;
    head->titleBar->setFillColor(fill);
    head->insert(head->titleBar);

    head->titletext = whiteText(app::gsubs(title, "up", titleLimit(ctx)), 12, w / 2, 25 + sb + 8);
    head->insert(head->titletext);

    // On the town choice scene itself no town line is made, so villetext stays unset there and
    // must be checked before use.
    if (sceneName != scene::PAGE_ChoixVille) {
        // A missing town is the text "null", not an empty string. When the town is unknown or
        // multivilles.go is off, the line is still inserted with its listener, but with empty
        // text.
        const bool townKnown = ctx.session.maville != "null" && ctx.options.multivilles.go;
        head->villetext =
            whiteText(townKnown ? ctx.session.maville + " - Changer" : "", 7, w / 2, 35 + sb + 8);
        head->villetext->addTouchListener([&ctx](const platform::TouchEvent& e) {
            if (e.phase == platform::TouchPhase::Ended) {
                ctx.sys.scenes.gotoScene(scene::PAGE_ChoixVille, {platform::Effect::Fade, 0});
            }
            return true;
        });
        head->insert(head->villetext);
    }

    head->picto = loadPicto(ctx, sceneName);
    if (head->picto) {
        // Only the presence of hidePicto counts, its value is not read. The pictogram is still
        // made and inserted, but 1000 to the left: at a width of 320 its x is -840.
        head->picto->x = hidePicto ? w / 2 - 1000 : w / 2;
        head->picto->y = 25 + sb - 8;
        head->insert(head->picto);
    }
    return head;
}

std::shared_ptr<platform::Button> createbtnmenu(app::AppContext& ctx) {
    platform::ButtonOptions options;
    options.id = "btn_menu";
    options.x = 22.5;
    options.y = 25 + statusBarHeight(ctx);
    options.width = options.height = 25;
    options.defaultFile = options.overFile = "icons/Menu.png";
    options.baseDir = ctx.sys.files.path(platform::Dir::Resource, "");
    options.onPress = [&ctx](const platform::ButtonEvent&) { ctx.ports.sideMenu->action_btnMenu(); };
    auto button = platform::newButton(ctx.sys, std::move(options));
    // The globals hold the button weakly, so the caller must keep it, for example by inserting it
    // in its view. A later call replaces the recorded button.
    ctx.globals.btn_menu = button;
    return button;
}

}  // namespace shell
