/*
 * Prepares the pieces of the deal detail's body: the distance text, the coloured title block, the
 * merchant's name and address, and the validity sentence. Each function works from its arguments
 * and hands back a text or a block for the caller to place; none keeps state between calls.
 */
#include "screens/deals/DealDetailBlocks.h"

#include "app/deals/DealOpening.h"
#include "app/kit/TextCleaning.h"
#include "app/store/RowText.h"
#include "platform/display/Shapes.h"
#include "shell/distance/Distance.h"
#include "shell/kit/Headings.h"
#include "shell/kit/TextFixes.h"

namespace screens::deals {

namespace {

constexpr double kTitleWidth = 280;
constexpr double kTitleSize = 13;
constexpr double kTitlePad = 8;
constexpr int kMerchantNameBytes = 25;

}  // namespace

std::string dealDistanceBar(double metres, const std::vector<double>& tiers) {
    return shell::distanceBarText(metres, tiers);
}

shell::DetailBlock dealTitleBlock(app::AppContext& ctx, const std::string& title, const std::string& color) {
    auto group = std::make_shared<platform::Group>();
    group->name = "dealTitle";
    auto text =
        shell::blockText(title, kTitleSize, {1, 1, 1, 1}, shell::kTextMargin, kTitlePad, kTitleWidth, true);
    // The height follows the wrapped text, so the box can only be sized once the text exists: a
    // text 32 high gives a block of 48.
    const double h = text->height() + 2 * kTitlePad;
    auto box = std::make_shared<platform::Rect>(ctx.globals.W, h);
    box->anchorX = box->anchorY = 0;
    box->setFillColor(app::toColor(ctx.palette.RGBdark(color)));
    // The box goes in before the text, otherwise it would cover it.
    group->insert(box);
    group->insert(text);
    return {group, h};
}

std::string dealMerchantName(const platform::DbRow& merchant) {
    // Cleaning and upper-casing come first, so the 25 bytes are counted on the text as shown.
    return app::ellips(app::gsubs(app::columnText(merchant, "nom"), "up"), kMerchantNameBytes);
}

std::string dealMerchantAddress(const platform::DbRow& merchant) {
    return shell::removebackslashn(app::gsubs(app::columnText(merchant, "adresse"))) + "\n" +
           app::columnText(merchant, "cp") + " - " +
           app::upperstr(app::gsubs(app::columnText(merchant, "ville")));
}

std::optional<std::string> dealValidityText(const std::optional<std::string>& start,
                                            const std::optional<std::string>& end) {
    // An empty date counts as missing, and one missing date drops the whole sentence.
    if (!start || !end || start->empty() || end->empty()) return std::nullopt;
    return "Bon plan valide du " + shell::getdatestring(*start) + " au " + shell::getdatestring(*end);
}

}  // namespace screens::deals
