#include "shell/lists/CategoryRow.h"

#include "app/kit/TextCleaning.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "shell/lists/ListStyle.h"

namespace shell {

namespace {

const platform::Json* namesOf(const platform::Json& sscat) {
    if (!sscat.is_object()) return nullptr;
    auto it = sscat.find("sscatnom");
    if (it == sscat.end() || !it->is_object()) return nullptr;
    return &*it;
}

void addArrow(app::AppContext& ctx, platform::Row& row, double x) {
    auto arrow = platform::Image::load(
        ctx.sys.files.path(platform::Dir::Resource, "graphicsCommon/rowArrow.png"), 9, 13);
    if (!arrow) return;
    arrow->x = x;
    arrow->y = row.contentHeight() / 2;
    arrow->name = "rowArrow";
    row.insert(arrow);
}

}  // namespace

bool isHighlightedCategory(std::string_view title) {
    return title == "CARTE DE FIDÉLITÉ" || title == "CHÈQUES CADEAUX";
}

int subCategoryCount(const platform::Json& sscat) {
    const platform::Json* names = namesOf(sscat);
    return names ? static_cast<int>(names->size()) : 0;
}

std::string categorySummary(const platform::Json& sscat,
                            const std::function<std::string(const std::string&)>& clean) {
    const platform::Json* names = namesOf(sscat);
    const int k = names ? static_cast<int>(names->size()) : 0;
    std::string summary;
    for (int i = 2; i <= k; ++i) {
        if (i > 2) summary += " / ";
        auto it = names->find(std::to_string(i));
        if (it == names->end() || !it->is_string()) {
            summary += "...";
            continue;
        }
        const std::string name = it->get<std::string>();
        summary += clean ? clean(name) : name;
    }
    return app::ellips(summary, 34);
}

void drawCategoryRow(app::AppContext& ctx, platform::Row& row, const CategoryRowLook& look) {
    const double w = ctx.globals.W, middle = row.contentHeight() / 2;
    row.insert(rowSideBar(row, look.barColor, row.contentHeight() - 4));

    const double titleY = look.centredTitle ? middle : middle - 5;
    auto title = rowTitle(ctx, look.title, look.highlighted ? platform::Color{1, 1, 1, 1} : look.titleColor);
    title->x = 20;
    title->y = titleY;
    if (look.highlighted) {
        auto box = std::make_shared<platform::Rect>(title->width() + 6, title->height() + 4);
        box->anchorX = 0;
        box->x = 17;
        box->y = titleY;
        box->setFillColor(look.highlightColor);
        row.insert(box);
    }
    row.insert(title);

    if (!look.summary.empty()) {
        auto summary = rowSubtitle(ctx, look.summary);
        summary->x = 20;
        summary->y = middle + 8;
        row.insert(summary);
    }

    auto badge = std::make_shared<platform::Rect>(28, 28);
    badge->x = w - 60;
    badge->y = middle;
    badge->setFillColor(look.highlighted ? look.highlightColor : look.badgeColor);
    const std::string mask = ctx.sys.files.path(platform::Dir::Resource, "graphicsCommon/RoundedMask.png");
    if (!mask.empty()) badge->mask = platform::Mask{mask, 0.25, 0.25, 0, 0};
    row.insert(badge);
    auto count = std::make_shared<platform::Text>(
        platform::TextOptions{.text = look.count, .font = platform::kSystemFontBold, .fontSize = 12});
    count->x = badge->x;
    count->y = middle;
    count->setFillColor({1, 1, 1, 1});
    row.insert(count);

    addArrow(ctx, row, w - 20);
    if (look.doubleArrow) addArrow(ctx, row, w - 26);
}

}  // namespace shell
