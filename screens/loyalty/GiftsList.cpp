/*
 * Draws the gift table from one shared ListData. giftsContent prepares it first: the gifts, the
 * measured description heights and the row plan, whose gift numbers index both other vectors.
 * createTableCadeauxAndFillIt then inserts the header at index 0 and the planned rows after it in
 * order, so table row n is rows[n - 1]. The row renderer relies on that shift each time the table
 * asks for a row, and draws the header, a heading or a gift. The context and the spinners are held
 * by reference and must outlive the table.
 */
#include "screens/loyalty/GiftsList.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "shell/lists/HeadingRow.h"
#include "shell/lists/ListStyle.h"
#include "shell/lists/RowThumbnail.h"
#include "shell/sidemenu/SideMenuColors.h"

namespace screens::loyalty {

namespace {

using platform::Color;
using platform::Text;
using L = GiftsListLook;

constexpr double kTextX = 10;
constexpr double kSlotGap = 5;
// Below the thumbnail slot, which ends at 8 + 80 = 88, so the description starts clear of it.
constexpr double kDescrTop = 96;

struct ListData {
    GiftsContent content;
    GiftsHeader header;
};

// With y at the top edge, callers can stack texts by adding heights. x is the left edge, or the
// middle when the text is centred.
std::shared_ptr<Text> text(const std::string& s, const std::string& font, double size, Color color,
                           double wrap = 0, platform::TextAlign align = platform::TextAlign::Left) {
    auto t = std::make_shared<Text>(
        platform::TextOptions{.text = s, .font = font, .fontSize = size, .width = wrap, .align = align});
    t->setFillColor(color);
    t->anchorX = align == platform::TextAlign::Center ? 0.5 : 0;
    t->anchorY = 0;
    return t;
}

std::shared_ptr<platform::Image> resource(const app::AppContext& ctx, const char* file, double w, double h) {
    return platform::Image::load(ctx.sys.files.path(platform::Dir::Resource, file), w, h);
}

std::string pointsText(double points) {
    return platform::decimalText(points) + " points";
}

void drawHeaderRow(app::AppContext& ctx, platform::Row& row, const GiftsHeader& header) {
    const double w = row.contentWidth(), h = row.contentHeight();
    // An unset signedIn counts as signed out. The state is read once here, so the lines, the
    // caption, the button id and the action agree within one drawing.
    const bool signedIn = header.signedIn && header.signedIn();
    auto band = std::make_shared<platform::Rect>(w, h);
    band->anchorX = band->anchorY = 0;
    band->setFillColor(Color::grey(0.4));
    row.insert(band);
    const Color white{1, 1, 1, 1};

    auto greeting = text("Bonjour", platform::kSystemFontBold, 16, white);
    greeting->x = kTextX;
    greeting->y = 12;
    row.insert(greeting);
    if (auto picto = resource(ctx, "graphicsCommon/Icon_adelyaUser.png", 60, 60)) {
        picto->x = kTextX + 30;
        picto->y = 70;
        row.insert(picto);
    }
    // Under the pictogram: the member's name, card and collective points, or the request to sign in.
    struct Line {
        std::optional<std::string> text;
        const char* font;
        double size;
    };
    std::vector<Line> lines = {{"Veuillez vous identifier", platform::kSystemFontBold, 16}};
    if (signedIn) {
        const HeaderLines member = header.lines ? header.lines() : HeaderLines{};
        lines = {{member.name, platform::kSystemFontBold, 16},
                 {member.card, platform::kSystemFont, 12},
                 {member.points, platform::kSystemFontBold, 20}};
    }
    double y = 108;
    for (const Line& line : lines) {
        // A line without text takes no height: with no card number, the points move up right under
        // the name.
        if (!line.text) continue;
        auto t = text(*line.text, line.font, line.size, white, w - 2 * kTextX);
        t->x = kTextX;
        t->y = y;
        y += t->height() + 2;
        row.insert(t);
    }

    // The button at the top right: the pictogram over its caption, both answering the touch.
    const double buttonX = w - 40;
    if (auto picto = resource(ctx, "graphicsCommon/picto_logout.png", 25, 25)) {
        picto->tint = white;
        picto->x = buttonX;
        picto->y = 24;
        row.insert(picto);
    }
    auto caption = text(signedIn ? "Se déconnecter" : "Se connecter", platform::kSystemFont, 9, white, 0,
                        platform::TextAlign::Center);
    caption->x = buttonX;
    caption->y = 40;
    row.insert(caption);
    platform::ButtonOptions o;
    o.id = signedIn ? "btn_logout" : "btn_login";
    o.x = buttonX;
    o.y = 34;
    o.width = 76;
    o.height = 44;
    // The button keeps its own copy of the action chosen at this drawing; an unset one makes the
    // release do nothing.
    o.onRelease = [action = signedIn ? header.onSignOut : header.onSignIn](const platform::ButtonEvent&) {
        if (action) action();
    };
    row.insert(platform::newButton(ctx.sys, std::move(o)));
}

void drawGiftRow(app::AppContext& ctx, shell::RowSpinners& spinners, platform::Row& row, const app::Gift& g) {
    const Color pink = shell::paletteColor(ctx, "ZELKpink");
    const Color black{0, 0, 0, 1};
    row.insert(shell::rowSideBar(row, pink, row.contentHeight()));

    auto name = text(g.nom, platform::kSystemFontBold, 13, {1, 1, 1, 1});
    // The name is created first because its size sets the label's, and inserted after it so that
    // it lies on top. The extra 8 by 4 gives margins of 4 and 2 on each side, hence the name at x
    // 14 and y 10 over a label at 10 and 8.
    auto label = std::make_shared<platform::Rect>(name->width() + 8, name->height() + 4);
    label->anchorX = label->anchorY = 0;
    label->x = kTextX;
    label->y = 8;
    label->setFillColor(pink);
    label->name = "giftLabel";
    row.insert(label);
    name->x = kTextX + 4;
    name->y = 10;
    row.insert(name);

    auto merchant = text(g.magasin, platform::kSystemFontBold, 10, black);
    merchant->x = kTextX;
    merchant->y = label->y + label->height() + 6;
    row.insert(merchant);
    auto points = text(pointsText(g.nbpoint), platform::kSystemFontBold, 9, black);
    points->x = kTextX;
    points->y = merchant->y + merchant->height() + 4;
    row.insert(points);
    // Size and wrap width must stay those of measureGiftDescr, since the row's height was fixed
    // from that measure.
    auto descr = text(g.descr, platform::kSystemFont, L::kDescrFontSize, black, L::kDescrWidth);
    descr->x = kTextX;
    descr->y = kDescrTop;
    row.insert(descr);

    auto slot = std::make_shared<platform::Rect>(L::kSlotWidth, L::kSlotHeight);
    slot->anchorY = 0;
    // Only anchorY is changed, so x is the slot's middle: on a width of 320 it is 320 - 5 - 60 =
    // 255, and the slot spans 195 to 315.
    slot->x = ctx.globals.W - kSlotGap - L::kSlotWidth / 2;
    slot->y = 8;
    slot->setFillColor(Color::grey(0.75));
    slot->name = "thumbnailSlot";
    row.insert(slot);
    const double slotMiddle = 8 + L::kSlotHeight / 2;
    // The spinner is given the slot's middle as 65 in from the right, where the slot's x counts
    // from the left.
    spinners.add(row, kSlotGap + L::kSlotWidth / 2, slotMiddle);

    shell::placeRowThumbnail(ctx, row, g.photourl,
                             {.width = L::kSlotWidth,
                              .height = L::kSlotHeight,
                              .rightGap = kSlotGap,
                              .delay = L::kThumbnailDelay,
                              .centreY = slotMiddle,
                              .onDrawn = [](platform::Row& r, platform::Image&) { shell::hideRowSpinner(r); },
                              .onFailed = [](platform::Row& r) { shell::stopRowSpinner(r); }});
}

}  // namespace

// Builds a text that is never inserted anywhere, only to read its height.
double measureGiftDescr(const std::string& descr) {
    return Text(platform::TextOptions{.text = descr, .fontSize = L::kDescrFontSize, .width = L::kDescrWidth})
        .height();
}

GiftsContent giftsContent(std::vector<app::Gift> sorted, const std::vector<double>& tiers) {
    GiftsContent c;
    c.rows = app::giftRows(sorted, tiers);
    c.hauteurtxt.reserve(sorted.size());
    for (const auto& g : sorted) c.hauteurtxt.push_back(measureGiftDescr(g.descr));
    // The move comes last: the row plan and the measuring loop above still read sorted.
    c.gifts = std::move(sorted);
    return c;
}

std::shared_ptr<platform::TableView> createTableCadeauxAndFillIt(app::AppContext& ctx, double top,
                                                                 shell::RowSpinners& spinners,
                                                                 GiftsContent content, GiftsHeader header) {
    auto data = std::make_shared<ListData>(ListData{std::move(content), std::move(header)});
    platform::TableViewOptions o = shell::listTableOptions(ctx, top);
    o.onRowRender = [&ctx, &spinners, data](const platform::RowEvent& e) {
        if (e.row.index == 0) {
            drawHeaderRow(ctx, e.row, data->header);
            return;
        }
        if (shell::drawHeadingRow(e.row)) return;
        const auto& rows = data->content.rows;
        if (e.row.index - 1 < rows.size())
            drawGiftRow(ctx, spinners, e.row, data->content.gifts[rows[e.row.index - 1].gift]);
    };
    auto table = platform::newTableView(ctx.sys, o);
    const platform::RowColor rest = shell::listRowColor(ctx);
    // Both colours are the resting one, so touching the header does not change its look.
    table->insertRow({.rowHeight = L::kHeaderHeight, .rowColor = {rest.normal, rest.normal}});
    const Color heading = shell::settingColor(ctx.config.menuCategoryDefaultColor);
    for (const app::GiftRow& r : data->content.rows) {
        if (r.heading) {
            table->insertRow(shell::headingRow(r.text, heading));
        } else {
            // A description 24 high gives a row of 134: the text ends at 96 + 24 = 120, which
            // leaves 14 below it.
            table->insertRow(
                {.rowHeight = L::kGiftRowBase + data->content.hauteurtxt[r.gift], .rowColor = rest});
        }
    }
    return table;
}

}  // namespace screens::loyalty
