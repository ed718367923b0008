/*
 * Draws the results list one row at a time, with drawSearchRow as the way in: it picks the
 * no-result message, a section header or a hit. A hit is built from the back forwards, with the
 * colour bar and title first, then the lines of its kind, and the thumbnail last. Everything drawn
 * comes from the results, the edition's settings and the session's town, so a row can be redrawn
 * at any time without state from an earlier call.
 */
#include "shell/search/SearchRows.h"

#include "app/colorsRGB.h"
#include "app/kit/FileChecks.h"
#include "app/kit/TextCleaning.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "shell/fontawesome.h"
#include "shell/kit/TextFixes.h"
#include "shell/lists/ListStyle.h"
#include "shell/lists/RowThumbnail.h"

namespace shell {

namespace {

using platform::Color;
using platform::Dir;
using platform::Row;

const Color kGreen{0.3, 0.6, 0.27, 1};
const Color kRed{1, 0, 0, 1};

bool isNumber(const platform::Json& v, double n) {
    // The type test comes first so that get is reached only for numbers; the string "1" is
    // therefore not equal to 1.
    return v.is_number() && v.get<double>() == n;
}

std::string sectionColor(const app::AppContext& ctx, const char* word) {
    return ctx.config.sectionColor(word);
}

// Sets the horizontal anchor so that x is the left edge, but leaves the vertical one at its
// default; callers that place a text by its top set anchorY to 0 themselves.
std::shared_ptr<platform::Text> text(std::string content, const std::string& font, double size, Color color,
                                     double width = 0, double height = 0) {
    platform::TextOptions o;
    o.text = std::move(content);
    o.font = font;
    o.fontSize = size;
    o.width = width;
    o.height = height;
    auto t = std::make_shared<platform::Text>(o);
    t->anchorX = 0;
    t->setFillColor(color);
    return t;
}

void addBadge(app::AppContext& ctx, Row& row, const char* file, double x) {
    // An icon that cannot be loaded is skipped, and the rest of the row is unaffected.
    if (auto icon = platform::Image::load(ctx.sys.files.path(Dir::Resource, file), 32, 24)) {
        icon->x = x;
        icon->y = 60;
        row.insert(icon);
    }
}

// The hit's picture: a merchant's fills 108 by 72 over its placeholder, with the gift-cheque and
// loyalty badges over it, and waits 2000 ms before a download; a product's or deal's is fitted into
// 100 by 60 and fetched at once.
void loadThumbnail(app::AppContext& ctx, Row& row, const SearchHit& hit) {
    if (hit.kind != SearchHit::Kind::Merchant) {
        placeRowThumbnail(ctx, row, hit.photourl, {.width = 100, .height = 60});
        return;
    }
    // Copied as plain values because the callback can run after this function has returned, when
    // the hit reference may no longer be valid. The context is held by pointer and must outlive
    // the callback.
    const bool cheque = hit.cheq == "1", loyalty = hit.hasfid == 1;
    app::AppContext* context = &ctx;
    placeRowThumbnail(ctx, row, hit.photourl,
                      {.width = 108,
                       .height = 72,
                       .rightGap = 4,
                       .stretch = true,
                       .delay = 2000,
                       .onDrawn = [context, cheque, loyalty](Row& r, platform::Image&) {
                           const double w = context->globals.W;
                           // The first badge shown takes the place at W - 92, and loyalty moves 25
                           // to the right only when the cheque badge is there. With W at 320, both
                           // together stand at 228 and 253, and loyalty alone at 228.
                           if (cheque) addBadge(*context, r, "graphicsCommon/icon_chequecadeau.png", w - 92);
                           if (loyalty)
                               addBadge(*context, r, "graphicsCommon/icon_cartefidelite.png",
                                        cheque ? w - 67 : w - 92);
                       }});
}

void drawOpeningLine(app::AppContext& ctx, Row& row, const CommerceOpenState* state) {
    // A merchant with no recorded state gets a default one; both its exception flags are 0, so no
    // reason is added to the line.
    const OpeningLine line =
        openingLine(ctx.palette, state ? *state : CommerceOpenState{}, sectionColor(ctx, "commerces"));
    const std::string& font = ctx.config.rowSsTitleFont;
    auto glyph = text(fontawesome::glyph(line.glyph), fontawesome::kFontName, 10, line.glyphColor);
    glyph->anchorY = 0;
    glyph->x = 10 + glyph->width() / 2;
    glyph->y = 64;
    row.insert(glyph);
    // This dash is only measured, not inserted: half its width shifts the state text to the right
    // of x 26.
    auto dash = text("-", font, 8, {0, 0, 0, 1});
    auto state_ = text(line.text, font, 8, line.textColor);
    state_->anchorY = 0;
    state_->x = 26 + dash->width() / 2;
    state_->y = 64;
    row.insert(state_);
}

void drawHit(app::AppContext& ctx, Row& row, const SearchHit& hit, const SearchResults& results) {
    const app::EditionConfig& g = ctx.config;
    const char* word = hit.kind == SearchHit::Kind::Merchant  ? "commerces"
                       : hit.kind == SearchHit::Kind::Product ? "produits"
                                                              : "bonsplans";
    const std::string section = sectionColor(ctx, word);

    auto sideBar = rowSideBar(row, paletteColor(ctx, section), 72, 3);
    row.insert(sideBar);

    auto title = rowTitle(ctx, app::gsubs(hit.nom, "up", 28), paletteDark(ctx, section));
    title->anchorY = 0;
    title->x = 20;
    title->y = 17;
    row.insert(title);
    // The title is anchored at its top, so this is 17 plus its measured height, and a taller title
    // pushes the next line down. A height of 14 gives 31, which puts an address at 34 or a seller
    // at 37.
    const double titleBottom = title->y + title->height();

    if (hit.kind == SearchHit::Kind::Merchant) {
        auto placeholder = std::make_shared<platform::Rect>(108, 72);
        // Centred here, a width of 108 runs from W - 112 to W - 4, leaving the same gap of 4 as
        // the rightGap of the picture that covers it.
        placeholder->x = ctx.globals.W - 58;
        placeholder->y = 40;
        placeholder->setFillColor(Color::grey(0.75));
        row.insert(placeholder);
        auto address = text(removebackslashn(hit.adresse) + "\n" + hit.cp + " - " + app::upperstr(hit.ville),
                            g.rowSsTitleFont, g.rowSsTitleFontSize, Color::grey(0.2), 195, 40);
        address->anchorY = 0;
        address->x = 20;
        address->y = titleBottom + 3;
        row.insert(address);
        // The key is comnum, as storeSearchReply files it, and not asnumber. Items sharing a
        // comnum share one state, the last one stored.
        auto state = results.set.openStates.find(hit.comnum);
        drawOpeningLine(ctx, row, state == results.set.openStates.end() ? nullptr : &state->second);
    } else {
        const Color grey =
            hit.kind == SearchHit::Kind::Deal ? Color::grey(g.rowSsTitleFontColor) : Color::grey(0.2);
        auto seller = rowSubtitle(ctx, "Chez " + hit.nomcomm, grey);
        seller->x = 20;
        seller->y = titleBottom + 6;
        row.insert(seller);
    }

    if (hit.kind == SearchHit::Kind::Product) {
        const std::string currency = app::gsubs(ctx.options.catalog.devise, "down");
        // Compared as text, so only the exact string "0.00" leaves the price out.
        if (hit.prix != "0.00") {
            auto price = text(hit.prixLabel + hit.prix + currency, platform::kSystemFontBold, 11,
                              Color::grey(0.2), 195, 40);
            price->x = 20;
            price->y = 70;
            row.insert(price);
        }
        if (isNumber(hit.promo, 1)) {
            auto former =
                text(hit.prixLabel + hit.prixBarre + currency, platform::kSystemFont, 8, {0, 0, 0, 1});
            former->x = 20;
            former->y = 67;
            row.insert(former);
            // The line uses the measured width of the former price: a text 30 wide is struck from
            // 20 to 50.
            auto strike = std::make_shared<platform::Line>(
                std::vector<platform::Point>{{20, 67}, {20 + former->width(), 67}});
            strike->strokeWidth = 1;
            strike->stroke = {0, 0, 0, 1};
            row.insert(strike);
            // Widened to hold the vertical word, which is 7 wide and starts at 0.5, so it ends at
            // 7.5 inside the bar of 8.
            sideBar->setWidth(8);
            platform::TextOptions promo;
            promo.text = "P\nR\nO\nM\nO";
            promo.font = platform::kSystemFontBold;
            promo.fontSize = 6;
            promo.width = 7;
            promo.height = 80;
            promo.align = platform::TextAlign::Center;
            auto word = std::make_shared<platform::Text>(promo);
            word->anchorX = word->anchorY = 0;
            word->x = 0.5;
            word->y = 6;
            word->setFillColor({1, 1, 1, 1});
            row.insert(word);
        }
    } else if (hit.kind == SearchHit::Kind::Deal) {
        auto validity =
            rowSmallText(ctx, "Validité du " + hit.dateDbt + "\nau " + hit.dateFin + " inclus", 195, 40);
        validity->x = 20;
        validity->y = 70;
        row.insert(validity);
    }
    loadThumbnail(ctx, row, hit);
}

void drawHeader(app::AppContext& ctx, Row& row, const SearchHit& hit) {
    // The section is read from the header's wording, case included. "plans" is tested first and
    // wins over "Produits"; any other text, even an empty one, falls to the merchants.
    const char* word = hit.nom.find("plans") != std::string::npos      ? "bonsplans"
                       : hit.nom.find("Produits") != std::string::npos ? "produits"
                                                                       : "commerces";
    auto band = std::make_shared<platform::Rect>(row.contentWidth(), row.contentHeight());
    band->anchorX = band->anchorY = 0;
    band->setFillColor(paletteDark(ctx, sectionColor(ctx, word)));
    row.insert(band);
    auto label = text(hit.nom, platform::kSystemFontBold, 10, {1, 1, 1, 1});
    label->x = 5;
    label->y = row.contentHeight() / 2;
    row.insert(label);
}

void drawNoResult(app::AppContext& ctx, Row& row) {
    const double middle = row.contentHeight() / 2;
    const bool multiTown = ctx.options.multivilles.go;
    std::string message = "Aucun résultat ne correspond à votre recherche";
    if (multiTown) message += "\ndans \"" + ctx.session.maville + "\"";
    auto label = text(message, platform::kSystemFontBold, 10, {0, 0, 0, 1});
    label->x = 5;
    // The message moves up to make room for the hint below it: in a row 60 high they stand at 15
    // and 45, while a single-town message stays at 30.
    label->y = multiTown ? middle - 15 : middle;
    row.insert(label);
    if (multiTown) {
        auto hint = text("Cliquez ici pour changer de ville", platform::kSystemFont, 8, {0, 0, 0, 1});
        hint->x = 5;
        hint->y = middle + 15;
        row.insert(hint);
    }
}

}  // namespace

// Works in two steps: the base state sets glyph, text and colours, then an exception may add its
// reason and recolour the line. A closing exception wins over an opening one and applies to any
// base state. An opening one alone counts only when the state is 1 or 0, and changes nothing for
// "ND" or an unknown state. For example, state 0 with an opening exception gives "Fermé | " and
// the reason, in grey, with the triangle.
OpeningLine openingLine(const app::ColorsRGB& palette, const CommerceOpenState& state,
                        const std::string& merchantsColor) {
    const Color greyed = Color::grey(0.7);
    OpeningLine line;
    const bool opening = state.ouvertExcep.flag == 1, closing = state.fermExcep.flag == 1;
    if (isNumber(state.ouvert, 1)) {
        line = {"CLOCK_O", "Ouvert", kGreen, kGreen};
    } else if (isNumber(state.ouvert, 0)) {
        // The triangle depends on the opening flag alone, so it remains when a closing exception
        // then sets the text and the red.
        line = {opening ? "EXCLAMATION_TRIANGLE" : "CLOCK_O", "Fermé", kRed, kRed};
    } else if (state.ouvert.is_string() && state.ouvert.get<std::string>() == "ND") {
        line = {"CLOCK_O", "", Color::grey(0.9), Color::grey(0.9)};
    } else {
        line = {"CLOCK_O", "-", {1, 1, 1, 1}, toColor(palette.RGBdark(merchantsColor))};
    }
    if (opening && !closing && isNumber(state.ouvert, 1)) {
        line.text += " | " + app::gsubs(state.ouvertExcep.motif);
    } else if (opening && !closing && isNumber(state.ouvert, 0)) {
        line.text += " | " + app::gsubs(state.ouvertExcep.motif);
        line.glyphColor = line.textColor = greyed;
    } else if (closing) {
        line.text += " | " + app::gsubs(state.fermExcep.motif);
        line.glyphColor = line.textColor = kRed;
    }
    return line;
}

void drawSearchRow(app::AppContext& ctx, platform::Row& row, const SearchResults& results) {
    const auto& hits = results.set.hits;
    if (hits.empty()) {
        // With no hits the message goes in the first row only, and further rows stay blank.
        if (row.index == 0) drawNoResult(ctx, row);
        return;
    }
    // An index past the last hit draws nothing, which keeps the access below within the vector.
    if (row.index >= hits.size()) return;
    const SearchHit& hit = hits[row.index];
    if (hit.kind == SearchHit::Kind::Header) {
        drawHeader(ctx, row, hit);
    } else {
        drawHit(ctx, row, hit, results);
    }
}

}  // namespace shell
