/*
 * Reads a product row into display strings, then stacks them as lines of text under a coloured
 * title band. Prices stay text throughout: priceLines decides which of them appear and adds the
 * currency, and titlePriceBlock draws the lines it is given. A running y places each line and ends
 * up as the height of the block.
 */
#include "screens/catalogue/ProductDetailBlocks.h"

#include "app/deals/DealOpening.h"
#include "app/kit/TextCleaning.h"
#include "app/store/RowText.h"
#include "platform/display/Shapes.h"
#include "shell/detail/MerchantBlock.h"

namespace screens::catalogue {

namespace {

constexpr const char* kNoPhoto = "--";
constexpr const char* kNoPrice = "0.00";
constexpr double kLineGap = 6;
const platform::Color kGrey = platform::Color::grey(0.4);

}  // namespace

DetailProduct detailProduct(const platform::DbRow& row) {
    DetailProduct p;
    p.prodnum = app::columnText(row, "prodnum");
    p.name = app::gsubs(app::columnValue(row, "nom"), "up");
    p.description = app::gsubs(app::columnValue(row, "texte"), "low");
    p.prix = app::columnText(row, "prix");
    p.prixLabel = app::columnText(row, "prixLabel");
    p.promo = app::columnText(row, "promo");
    p.prixBarre = app::columnText(row, "prixBarre");
    p.photo = app::columnText(row, "photo");
    // `photo` keeps the stored value while this list is filtered, so a row with "--" in `photo`
    // and an address in `photo2` gives one picture here and still "--" in `photo`.
    for (const char* column : {"photo", "photo2", "photo3"}) {
        const std::string url = app::columnText(row, column);
        if (!url.empty() && url != kNoPhoto) p.photos.push_back(url);
    }
    return p;
}

PriceLines priceLines(const DetailProduct& product, const std::string& currency) {
    PriceLines lines;
    if (product.prix != kNoPrice) {
        lines.price = product.prix + currency;
        if (!product.prixLabel.empty()) lines.label = product.prixLabel;
    }
    if (product.promo == "1") lines.former = product.prixBarre + currency;
    return lines;
}

shell::DetailBlock titlePriceBlock(app::AppContext& ctx, const DetailProduct& product,
                                   const std::string& merchantName, const std::string& color) {
    const shell::DetailBlock band = shell::titleBand(ctx, product.name, color);
    auto group = std::make_shared<platform::Group>();
    group->name = "titlePrice";
    group->insert(band.group);
    const double width = ctx.globals.W - 2 * shell::kTextMargin;
    double y = band.height + kLineGap;
    // A line of its own under the last; `wrap` false keeps it on one line, as wide as its text.
    auto add = [&](std::string text, double size, platform::Color c, bool bold, bool wrap = true) {
        // Width 0 stands for no wrapping; otherwise the line wraps between the two side margins.
        auto t = shell::blockText(std::move(text), size, c, shell::kTextMargin, y, wrap ? width : 0, bold);
        group->insert(t);
        // The step uses the height measured after wrapping, so a long merchant name pushes the
        // prices down. Under a band 40 high the first line sits at 46, and if it is 14 high the
        // next sits at 66.
        y += t->height() + kLineGap;
        return t;
    };
    add("Chez " + merchantName, 11, kGrey, false);
    const PriceLines lines = priceLines(product, app::gsubs(ctx.options.catalog.devise, "down", 0));
    if (lines.label) add(*lines.label, 10, kGrey, false);
    if (lines.price) add(*lines.price, 15, app::toColor(ctx.palette.RGBdark(color)), true);
    // This line must not wrap: the strike takes its length from the text's width, and a wrapped
    // text could be as wide as the whole column.
    if (lines.former) {
        auto former = add(*lines.former, 11, kGrey, false, false);
        former->name = "formerPrice";
        // y is the top of the text, so half the height is added to reach its middle: top 80 and
        // height 14 put the strike at 87.
        const double mid = former->y + former->height() / 2;
        auto strike = std::make_shared<platform::Line>(std::vector<platform::Point>{
            {shell::kTextMargin, mid}, {shell::kTextMargin + former->width(), mid}});
        strike->strokeWidth = 1;
        strike->stroke = kGrey;
        strike->name = "strike";
        group->insert(strike);
    }
    // The height includes the gap after the last line.
    return {group, y};
}

}  // namespace screens::catalogue
