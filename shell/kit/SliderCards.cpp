/*
 * Builds the deal and product cards as groups of left-aligned texts. Both start from the same
 * head, a title on a coloured tag with the merchant name below, and then add their own lines at
 * fixed heights. The returned group is not yet in any view, and the texts are shown as passed in.
 */
#include "shell/kit/SliderCards.h"

#include "app/colorsRGB.h"
#include "app/kit/TextCleaning.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"

namespace shell {

namespace {

constexpr double kLeft = 20;

// Only the horizontal anchor is changed, so `centreY` is the middle of the text, also when it has
// two lines. The text is returned so that callers can measure it.
std::shared_ptr<platform::Text> leftText(platform::Group& group, std::string text, const char* font,
                                         double size, platform::Color color, double centreY) {
    auto t = std::make_shared<platform::Text>(
        platform::TextOptions{.text = std::move(text), .font = font, .fontSize = size});
    t->anchorX = 0;
    t->x = kLeft;
    t->y = centreY;
    t->setFillColor(color);
    group.insert(t);
    return t;
}

std::string sectionColor(const app::AppContext& ctx, const char* word) {
    return ctx.config.sectionColor(word);
}

// The title on its coloured tag, and the merchant name under it.
std::shared_ptr<platform::Group> cardHead(const app::AppContext& ctx, const std::string& title,
                                          const std::string& commerce, const char* sectionWord) {
    auto group = std::make_shared<platform::Group>();
    // The tag goes in first so that it lies behind the title, and starts at size 0 because the
    // title must exist before it can be measured.
    auto tag = std::make_shared<platform::Rect>(0, 0);
    group->insert(tag);
    auto titleText = leftText(*group, title, platform::kSystemFontBold, 11, {1, 1, 1, 1}, 15);
    // A title 80 by 12 gives a tag 86 by 16 centred at (60, 15), leaving 3 on each side and 2
    // above and below; the merchant name is then centred at 21 + 8 = 29.
    tag->setSize(titleText->width() + 6, titleText->height() + 4);
    tag->x = titleText->x + titleText->width() / 2;
    tag->y = titleText->y;
    tag->setFillColor(toColor(ctx.palette.RGB(sectionColor(ctx, sectionWord))));
    const double titleBottom = titleText->y + titleText->height() / 2;
    leftText(*group, commerce, platform::kSystemFontBold, 9, {0, 0, 0, 1}, titleBottom + 8);
    return group;
}

}  // namespace

std::shared_ptr<platform::Group> createvignbpforslide(const app::AppContext& ctx, const DealCard& card) {
    auto group = cardHead(ctx, card.title, card.commerce, "bonsplans");
    leftText(*group, "du " + card.validity_dbt + "\nau " + card.validity_fin, platform::kSystemFontBold, 8,
             {0, 0, 0, 1}, 47);
    return group;
}

std::shared_ptr<platform::Group> createvignprodforslide(const app::AppContext& ctx, const ProductCard& card) {
    auto group = cardHead(ctx, card.title, card.commerce, "produits");
    const std::string currency = app::gsubs(ctx.options.catalog.devise, "down", 0);
    // Both conditions are needed: a former price without promo "1" is ignored, and this test also
    // guards the dereference below.
    const bool formerPrice = card.promo == "1" && card.prixBarre.has_value();
    const double priceY = formerPrice ? 53 : 47;
    const platform::Color grey = platform::Color::grey(0.2);
    if (card.prix != "0.00") {
        leftText(*group, card.prixLabel + card.prix + currency, platform::kSystemFontBold, 11, grey, priceY);
    }
    if (formerPrice) {
        // With the price line at 53 this one is centred at 45, and the strike runs at that height
        // from x 20 over the measured width of the text.
        auto former = leftText(*group, card.prixLabel + *card.prixBarre + currency, platform::kSystemFont, 8,
                               grey, priceY - 8);
        auto strike = std::make_shared<platform::Line>(
            std::vector<platform::Point>{{kLeft, former->y}, {kLeft + former->width(), former->y}});
        strike->strokeWidth = 1;
        strike->stroke = {0, 0, 0, 1};
        group->insert(strike);
    }
    return group;
}

}  // namespace shell
