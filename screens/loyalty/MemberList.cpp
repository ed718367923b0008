/*
 * Builds the table of the member's programmes and draws its rows on demand. The header lines,
 * entries and actions move into one shared block, which the render and touch callbacks both hold,
 * so it lives as long as they do. Row 0 is the header and entry i sits at row i + 1; insertion,
 * drawing and touch all rely on that shift. Heights are worked out when rows are inserted, with
 * the same text builder that later draws the description.
 */
#include "screens/loyalty/MemberList.h"

#include <algorithm>
#include <string>

#include "app/kit/TextCleaning.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "shell/sidemenu/SideMenuColors.h"

namespace screens::loyalty {

namespace {

using platform::Color;
using platform::Text;
using platform::TextAlign;

// A limit in bytes, not characters: an accented letter in UTF-8 takes two.
constexpr int kTitleBytes = 26;
constexpr double kDescrWidth = 280;
constexpr double kSquare = 34;
constexpr double kMemberRowMin = 50;
// The description starts under the pink square.
constexpr double kDescrTop = 44;

// Owned jointly by the table's callbacks. Nothing changes it after the table is built, so row
// positions stay valid.
struct ListData {
    HeaderLines header;
    std::vector<CardEntry> entries;
    MemberListActions actions;
};

// Places text by its top edge, and by its right edge when right-aligned, so `x` is then where the
// text ends. Centred text still hangs from its left edge until the caller sets `anchorX` to 0.5,
// as the sign-out label does. A `wrap` of 0 is the default for one-line texts.
std::shared_ptr<Text> text(const std::string& s, const std::string& font, double size, Color color,
                           double wrap = 0, TextAlign align = TextAlign::Left) {
    auto t = std::make_shared<Text>(
        platform::TextOptions{.text = s, .font = font, .fontSize = size, .width = wrap, .align = align});
    t->setFillColor(color);
    t->anchorX = align == TextAlign::Right ? 1 : 0;
    t->anchorY = 0;
    return t;
}

// Used both to measure and to draw. A change of font or width here reaches both, which keeps the
// row height in step with the text.
std::shared_ptr<Text> descrText(const app::AppContext& ctx, const std::string& s) {
    const auto& c = ctx.config;
    return text(app::gsubs(s), c.smallTextFont, c.smallTextFontSize, Color::grey(c.smallTextFontColor),
                kDescrWidth);
}

std::shared_ptr<platform::Image> resource(const app::AppContext& ctx, const std::string& file, double w,
                                          double h) {
    return platform::Image::load(ctx.sys.files.path(platform::Dir::Resource, file), w, h);
}

void drawHeaderRow(app::AppContext& ctx, platform::Row& row, const ListData& data) {
    const double w = row.contentWidth(), h = row.contentHeight();
    // Ten points shorter than the row and set 5 down, which leaves a 5-point margin above and
    // below. It goes in first so that the rest is drawn over it.
    auto band = std::make_shared<platform::Rect>(w, h - 10);
    band->anchorX = band->anchorY = 0;
    band->y = 5;
    band->setFillColor(Color::grey(0.92));
    row.insert(band);

    auto greeting = text(data.header.greeting, platform::kSystemFontBold, 15, Color::grey(0.2));
    greeting->x = 90;
    greeting->y = 14;
    row.insert(greeting);

    // An image that does not load is left out, and the rest of the row is laid out the same.
    if (auto picto = resource(ctx, "graphicsCommon/Icon_adelyaUser.png", 60, 60)) {
        picto->x = 45;
        picto->y = h / 2;
        row.insert(picto);
    }
    double y = 38;
    // Absent lines take no space: the next one moves up. Each line starts 4 points under the
    // measured bottom of the one before, so a name that wraps pushes the card number down.
    for (const auto& line : {data.header.name, data.header.card, data.header.points}) {
        if (!line) continue;
        auto t = text(*line, platform::kSystemFont, 11, Color::grey(0.25), w - 100);
        t->x = 90;
        t->y = y;
        y += t->height() + 4;
        row.insert(t);
    }

    // The sign-out button: its pictogram with the label under it, the whole of both answering the
    // touch.
    const double signOutX = w - 38;
    if (auto picto = resource(ctx, "graphicsCommon/picto_logout.png", 25, 25)) {
        picto->tint = app::toColor(ctx.palette.RGB("ZELKpink"));
        picto->x = signOutX;
        picto->y = 28;
        row.insert(picto);
    }
    auto label = text("Se déconnecter", platform::kSystemFont, 8, Color::grey(0.3), 0, TextAlign::Center);
    label->anchorX = 0.5;
    label->x = signOutX;
    label->y = 44;
    row.insert(label);
    platform::ButtonOptions o;
    o.id = "btn_logout";
    o.x = signOutX;
    o.y = 36;
    o.width = 70;
    o.height = 44;
    // Keeps its own copy of the action, so the button does not depend on the row data. An empty
    // action makes the touch do nothing.
    o.onRelease = [signOut = data.actions.onSignOut](const platform::ButtonEvent&) {
        if (signOut) signOut();
    };
    row.insert(platform::newButton(ctx.sys, std::move(o)));
}

void drawMemberRow(app::AppContext& ctx, platform::Row& row, const CardEntry& entry) {
    const auto& c = ctx.config;
    const double w = row.contentWidth(), h = row.contentHeight();
    const auto& group = entry.member.group;
    // An entry may have no group, or a group without this text; both pass an empty optional on to
    // the title.
    const std::optional<std::string> sales = group ? group->salesDescr : std::nullopt;

    auto title = text(app::gsubs(sales, "up", kTitleBytes), c.rowTitleFont, c.rowTitleFontSize,
                      app::toColor(ctx.palette.RGB(c.rowTitleFontColor)));
    title->x = 10;
    title->y = 10;
    row.insert(title);

    // The centre of the square, whose right edge stays 10 points inside the row. With a width of
    // 320 it is 320 - 10 - 17 = 293, and the balance then ends at 293 - 17 - 8 = 268, clear of the
    // square.
    const double squareX = w - 10 - kSquare / 2;
    auto balance = text(balanceLabel(entry.member), platform::kSystemFontBold, 11, Color::grey(0.2), 0,
                        TextAlign::Right);
    balance->x = squareX - kSquare / 2 - 8;
    balance->y = 10;
    row.insert(balance);

    auto square = std::make_shared<platform::RoundedRect>(kSquare, kSquare, 6);
    square->x = squareX;
    square->y = 5 + kSquare / 2;
    square->setFillColor(app::toColor(ctx.palette.RGB("ZELKpink")));
    row.insert(square);
    const char* picto = balanceKind(entry.member) == BalanceKind::Stamps ? "graphicsCommon/picto_tampon.png"
                                                                         : "graphicsCommon/picto_euros.png";
    if (auto image = resource(ctx, picto, kSquare - 6, kSquare - 6)) {
        image->x = square->x;
        image->y = square->y;
        row.insert(image);
    }

    if (entry.descr) {
        auto descr = descrText(ctx, *entry.descr);
        descr->x = 10;
        descr->y = kDescrTop;
        // Caps the text so that it ends at least 4 points above the row's bottom. A row sized by
        // `memberRowHeight` leaves 8 points under the text, so the cap only bites when the row is
        // lower than that.
        descr->setSize(kDescrWidth, std::min(descr->height(), h - kDescrTop - 4));
        row.insert(descr);
    }
    if (entry.isClickable != 1) row.alpha = 0.8;
}

}  // namespace

// A description 30 points high gives 44 + 30 + 8 = 82; without one the row is 50. Building the
// text is the only way its wrapped height is known, so each call creates one and discards it.
double memberRowHeight(const app::AppContext& ctx, const CardEntry& entry) {
    if (!entry.descr) return kMemberRowMin;
    return std::max(kMemberRowMin, kDescrTop + descrText(ctx, *entry.descr)->height() + 8);
}

std::shared_ptr<platform::TableView> createTableMaFideliteAndFillIt(app::AppContext& ctx, double top,
                                                                    HeaderLines header,
                                                                    std::vector<CardEntry> entries,
                                                                    MemberListActions actions) {
    const auto& c = ctx.config;
    // From here on the parameters are moved from; the rest of the function must read `data`.
    auto data =
        std::make_shared<ListData>(ListData{std::move(header), std::move(entries), std::move(actions)});

    platform::TableViewOptions o;
    o.left = 0;
    o.top = top;
    o.width = ctx.globals.W;
    o.height = ctx.globals.H - top;
    o.backgroundColor = shell::settingColor(c.tvBgColor);
    o.lineColor = shell::settingColor(c.tvLineColor);
    o.hideScrollBar = true;
    // `ctx` is captured by reference and must outlive the table, while `data` is shared by value.
    o.onRowRender = [&ctx, data](const platform::RowEvent& e) {
        if (e.row.index == 0) {
            drawHeaderRow(ctx, e.row, *data);
        } else if (e.row.index <= data->entries.size()) {
            drawMemberRow(ctx, e.row, data->entries[e.row.index - 1]);
        }
    };
    o.onRowTouch = [data](const platform::RowTouchEvent& e) {
        // Other touch phases are ignored, and so is the header row, whose button has its own
        // handler.
        if (e.phase != platform::RowTouchPhase::Release || e.row.index == 0) return;
        if (e.row.index <= data->entries.size() && data->actions.onRowRelease)
            data->actions.onRowRelease(data->entries[e.row.index - 1]);
    };
    auto table = platform::newTableView(ctx.sys, std::move(o));

    // updateList: the header row first, then the entries.
    const platform::RowColor colours{shell::settingColor(c.tvBgRowColor),
                                     shell::settingColor(c.tvBgRowOverColor)};
    // Must be inserted first, since the callbacks take index 0 for the header. The same colour for
    // both states means a press on it shows no change.
    table->insertRow({.rowHeight = kHeaderRowHeight, .rowColor = {colours.normal, colours.normal}});
    for (const CardEntry& entry : data->entries)
        table->insertRow({.rowHeight = memberRowHeight(ctx, entry), .rowColor = colours});
    return table;
}

}  // namespace screens::loyalty
