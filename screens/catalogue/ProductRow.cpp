/*
 * Lays out one product row from the top down, placing each text from the measured position and
 * size of the one before: merchant from name, price from merchant, former price from price. A name
 * that wraps therefore moves everything under it. The two line functions return "" for a line that
 * is not to appear, and drawing stops at the first empty one.
 */
#include "screens/catalogue/ProductRow.h"

#include "app/kit/TextCleaning.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "screens/catalogue/ProductCategories.h"
#include "shell/lists/ListStyle.h"

namespace screens::catalogue {

namespace {

constexpr double kTextLeft = 20;
constexpr double kPromoBarWidth = 12;
constexpr double kNameWidth = 190;

std::string currency(const app::AppContext& ctx) {
    return app::gsubs(ctx.options.catalog.devise, "down", 0);
}

}  // namespace

std::string priceLine(const app::AppContext& ctx, const ProductEntry& product) {
    if (!product.showsPrice()) return {};
    return product.prixLabel + product.priceText + currency(ctx);
}

std::string formerPriceLine(const app::AppContext& ctx, const ProductEntry& product) {
    if (!product.showsPromotion()) return {};
    // The label is repeated before the former price, which is used as stored and not reformatted:
    // label "Dès ", "15.00" and "€" give "Dès 15.00€".
    return product.prixLabel + product.prixBarre + currency(ctx);
}

void drawProductRow(const app::AppContext& ctx, platform::Row& row, const ProductEntry& product) {
    const std::string color = catalogueColor(ctx);
    const bool promotion = product.showsPromotion();
    // A promoted row starts its texts at 20 + 12 - 2 = 30, moved right by the 10 that its bar is
    // wider than the usual 2.
    const double left = promotion ? kTextLeft + kPromoBarWidth - 2 : kTextLeft;

    row.insert(shell::rowSideBar(row, shell::paletteColor(ctx, color), row.contentHeight() - 8,
                                 promotion ? kPromoBarWidth : 2));
    auto name = shell::rowTitle(ctx, product.nom, shell::paletteDark(ctx, color), kNameWidth);
    // Anchored at its top edge, so that adding the height to y gives the bottom of the name.
    name->anchorY = 0;
    name->x = left;
    name->y = 8;
    row.insert(name);
    if (promotion) {
        // One letter to a line makes the word read down the bar; it is centred at x 6 of the bar's
        // 12.
        auto promo =
            std::make_shared<platform::Text>(platform::TextOptions{.text = "P\nR\nO\nM\nO",
                                                                   .font = platform::kSystemFontBold,
                                                                   .fontSize = 8,
                                                                   .align = platform::TextAlign::Center});
        promo->x = kPromoBarWidth / 2;
        promo->y = row.contentHeight() / 2;
        promo->setFillColor({1, 1, 1, 1});
        row.insert(promo);
    }

    auto merchant = shell::rowSubtitle(ctx, product.nomcomm);
    merchant->x = left;
    // A name 30 high puts the merchant at 8 + 30 + 6 = 44.
    merchant->y = name->y + name->height() + 6;
    row.insert(merchant);

    const std::string price = priceLine(ctx, product);
    // Leaving here loses no former price, since a promotion is shown only on a row that shows a
    // price.
    if (price.empty()) return;
    auto line = std::make_shared<platform::Text>(
        platform::TextOptions{.text = price, .font = platform::kSystemFontBold, .fontSize = 12});
    line->anchorX = 0;
    line->x = left;
    // With the merchant at 44 and 12 high, the price stands at 44 + 6 + 12 = 62.
    line->y = merchant->y + merchant->height() / 2 + 12;
    line->setFillColor(platform::Color::grey(0.2));
    row.insert(line);

    const std::string former = formerPriceLine(ctx, product);
    if (former.empty()) return;
    auto struck = std::make_shared<platform::Text>(
        platform::TextOptions{.text = former, .font = platform::kSystemFont, .fontSize = 9});
    struck->anchorX = 0;
    // Placed from the price's measured width, so a longer label or price moves it right instead of
    // running into it.
    struck->x = line->x + line->width() + 8;
    struck->y = line->y;
    struck->setFillColor(platform::Color::grey(0.4));
    row.insert(struck);
    // The strike runs at the text's own y with no half height added, as only the horizontal anchor
    // was changed.
    auto strike = std::make_shared<platform::Line>(
        std::vector<platform::Point>{{struck->x, struck->y}, {struck->x + struck->width(), struck->y}});
    strike->strokeWidth = 1;
    strike->stroke = platform::Color::grey(0.2);
    row.insert(strike);
}

}  // namespace screens::catalogue
