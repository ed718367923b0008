#include "shell/lists/BagEmptyState.h"

#include "app/scene/SceneNames.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "shell/lists/ListStyle.h"

namespace shell {

EmptyStateTexts dealEmptyTexts(const app::AppContext& ctx) {
    return {"Aucun bons plans\n en ce moment dans\n" + ctx.session.maville +
                "\n\n Revenez prochainement\nou changez de ville !",
            "Très prochainement,\n\n retrouvez toutes\n les bonnes affaires\nde votre coeur de ville !"};
}

std::shared_ptr<platform::Group> showBagEmptyState(app::AppContext& ctx, platform::Group& view, double top,
                                                   const EmptyStateTexts& texts,
                                                   const std::string& colorName) {
    const double w = ctx.globals.W, h = ctx.globals.H;
    const double middle = texts.middle.value_or(h / 2);
    auto group = std::make_shared<platform::Group>();
    group->name = "emptyState";

    auto page = std::make_shared<platform::Rect>(w, h - top);
    page->anchorX = page->anchorY = 0;
    page->y = top;
    page->setFillColor(platform::Color::grey(0.98));
    group->insert(page);

    if (auto bag = platform::Image::load(
            ctx.sys.files.path(platform::Dir::Resource, "graphicsCommon/bag.png"), 150, 150)) {
        bag->x = w / 2;
        bag->y = middle - 50;
        group->insert(bag);
    }

    const bool multiTown = ctx.options.multivilles.go;
    auto text = std::make_shared<platform::Text>(platform::TextOptions{
        .text = multiTown ? texts.multiTown : texts.singleTown,
        .fontSize = 12,
        .width = w,
        .align = platform::TextAlign::Center,
    });
    text->x = w / 2;
    text->y = middle + 50;
    text->setFillColor(platform::Color::grey(0.2));
    group->insert(text);

    if (multiTown && texts.cityChoice) {
        platform::ButtonOptions o;
        o.id = "btn_changecity";
        o.shape = platform::ButtonShape::RoundedRect;
        o.width = w / 2;
        o.height = 30;
        o.cornerRadius = 3;
        o.x = w / 2;
        o.y = text->y + text->height() / 2 + 15 + 5;
        o.fillColor = {paletteDark(ctx, colorName), paletteColor(ctx, colorName)};
        o.label = "Changer de ville";
        o.fontSize = 12;
        o.labelColor = {{1, 1, 1, 1}, {1, 1, 1, 1}};
        app::AppContext* context = &ctx;
        o.onRelease = [context](const platform::ButtonEvent&) {
            context->sys.scenes.gotoScene(app::scene::PAGE_ChoixVille, {platform::Effect::Fade, 0});
        };
        group->insert(platform::newButton(ctx.sys, o));
    }
    view.insert(group);
    return group;
}

}  // namespace shell
