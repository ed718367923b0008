/*
 * Turns a merchant's gift-cheque and parking flags into icon-and-text lines and stacks them under
 * a title bar as one block. infoLines alone decides the content; infosSection takes such a list
 * and only lays it out, with a running y that ends up as the block's height. The description block
 * is handed whole to shell::textSection.
 */
#include "screens/merchants/MerchantInfoSections.h"

#include "platform/display/Image.h"
#include "shell/kit/PageFrame.h"

namespace screens::merchants {

namespace {

constexpr double kBarHeight = 20;
constexpr double kIconWidth = 32, kIconHeight = 24;
constexpr double kLineSize = 10;
const platform::Color kDarkGrey = platform::Color::grey(0.3);

}  // namespace

std::vector<InfoLine> infoLines(bool affCheqKdo, const std::string& cheqKdo, const ShownMerchant& m) {
    std::vector<InfoLine> lines;
    if (affCheqKdo) {
        lines.push_back(
            {(m.cheq == "1" ? "Accepte les chèques cadeaux " : "N'accepte pas les chèques cadeaux ") +
                 cheqKdo,
             "graphicsCommon/icon_chequecadeau.png"});
    }
    if (m.parking == "1")
        lines.push_back({"Ticket parking gratuit", "graphicsCommon/icon_parkinggratuit.png"});
    return lines;
}

shell::DetailBlock infosSection(app::AppContext& ctx, const std::vector<InfoLine>& lines,
                                const std::string& color) {
    auto group = std::make_shared<platform::Group>();
    group->name = "infosGenerales";
    // Returned before the bar is inserted, so no title stands over an empty section; the group
    // itself still exists for whoever places the block.
    if (lines.empty()) return {group, 0};
    group->insert(shell::createsmallbarspe(ctx, "INFOS GENERALES", color));
    double y = kBarHeight + shell::kBlockGap;
    for (const InfoLine& line : lines) {
        // When an icon does not load, only the picture is left out: the text keeps its x and the
        // row its 24-point minimum, so the lines stay aligned.
        if (auto icon = platform::Image::load(ctx.sys.files.path(platform::Dir::Resource, line.icon),
                                              kIconWidth, kIconHeight)) {
            icon->anchorX = icon->anchorY = 0;
            icon->x = shell::kTextMargin;
            icon->y = y;
            group->insert(icon);
        }
        const double x = shell::kTextMargin + kIconWidth + 6;
        auto text =
            shell::blockText(line.text, kLineSize, kDarkGrey, x, y, ctx.globals.W - x - shell::kTextMargin);
        // Centres a text shorter than the icon: a height of 12 moves it down by (24 - 12) / 2 = 6.
        // A taller text would give a negative shift, so it stays at y and stretches the row
        // instead.
        text->y = y + std::max(0.0, (kIconHeight - text->height()) / 2);
        group->insert(text);
        y += std::max(kIconHeight, text->height());
    }
    return {group, y};
}

shell::DetailBlock descriptionSection(app::AppContext& ctx, const ShownMerchant& m,
                                      const std::string& color) {
    return shell::textSection(ctx, "DESCRIPTION", color, m.description);
}

}  // namespace screens::merchants
