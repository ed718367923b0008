#include "shell/kit/Header.h"

#include <array>
#include <utility>

#include "app/colorsRGB.h"
#include "app/kit/ImageNames.h"
#include "app/kit/TextCleaning.h"

namespace shell {

namespace {

// Scene-name pieces and the section whose pictogram they take; the first match wins.
constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kPictoBySceneName{{
    {"PAGE_BonsPlans", "bonsplans"},
    {"PAGE_Actualites", "actualites"},
    {"PAGE_Commerces", "commerces"},
    {"PAGE_Favoris", "favoris"},
    {"PAGE_YAller", "yaller"},
    {"PAGE_RechercheAvancee", "rechercheavancee"},
    {"PAGE_LaVille", "laville"},
    {"PAGE_AgendaTouristique", "agendaculturel"},
    {"PAGE_Fidelite", "fidelite"},
    {"PAGE_Congres", "congres"},  // also "PAGE_Congressiste_Fiche"
    {"PAGE_Tourisme", "tourisme"},
    {"PAGE_Adherent", "adherent"},
    {"PAGE_AutresVilles", "autreville"},
    {"PAGE_JeuxConcours", "jeuxconcours"},
    {"PAGE_FluxCine", "cinema"},
    {"PAGE_FluxSpectacle", "spectacle"},
    {"PAGE_Catalogue", "produits"},
    {"PAGE_Parking", "apiparking"},
}};

constexpr std::string_view kInfoPicto = "picto_info.png";
constexpr const char* kCityChoice = "PAGE_ChoixVille";

std::string pictoOf(const app::EditionConfig& config, std::string_view word) {
    const auto* style = config.section(std::string(word));
    return style ? style->picto : std::string(kInfoPicto);
}

int titleLimit(const app::AppContext& ctx) {
    const std::string current = ctx.sys.scenes.currentSceneName();
    if (current == kCityChoice) return 50;
    if (ctx.config.isnotavelo && current == "PAGE_Accueil") return 27;
    return 23;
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
    if (sceneName.find("PAGE_Actualites") != std::string_view::npos && !quelleactu.empty()) {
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
    for (const std::string& file : {headerPictoFile(ctx.config, sceneName), std::string(kInfoPicto)}) {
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

std::string headerPictoFile(const app::EditionConfig& config, std::string_view sceneName) {
    if (sceneName == "PAGE_Accueil") return pictoOf(config, "homepage");
    for (const auto& [piece, word] : kPictoBySceneName)
        if (sceneName.find(piece) != std::string_view::npos) return pictoOf(config, word);
    return std::string(kInfoPicto);
}

std::shared_ptr<HeaderGroup> createhead(app::AppContext& ctx, const std::optional<std::string>& title,
                                        std::string_view sceneName,
                                        const std::optional<std::string>& hidePicto,
                                        const std::optional<std::string>& color) {
    const double w = ctx.globals.W;
    const double sb = statusBarHeight(ctx);
    const platform::Color fill = toColor(ctx.palette.RGB(color ? *color : ctx.config.maincolor));
    auto head = std::make_shared<HeaderGroup>();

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

    if (sceneName != kCityChoice) {
        const bool townKnown = ctx.session.maville != "null" && ctx.options.multivilles.go;
        head->villetext =
            whiteText(townKnown ? ctx.session.maville + " - Changer" : "", 7, w / 2, 35 + sb + 8);
        head->villetext->addTouchListener([&ctx](const platform::TouchEvent& e) {
            if (e.phase == platform::TouchPhase::Ended) {
                ctx.sys.scenes.gotoScene(kCityChoice, {platform::Effect::Fade, 0});
            }
            return true;
        });
        head->insert(head->villetext);
    }

    head->picto = loadPicto(ctx, sceneName);
    if (head->picto) {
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
    ctx.globals.btn_menu = button;
    return button;
}

}  // namespace shell
