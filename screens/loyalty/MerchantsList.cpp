/*
 * Turns a prepared merchant list into a table with two kinds of row, headings and merchants. Table
 * rows are inserted in the order of `list.rows`, so a row's index also finds its record, which in
 * turn gives the merchant's index. A merchant row is drawn at once with a grey slot and a spinner;
 * the picture comes through a callback, which removes the spinner and adds the offer icons. The
 * table's callbacks share ownership of the list but only refer to the context and the spinners,
 * which must outlive them.
 */
#include "screens/loyalty/MerchantsList.h"

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "shell/kit/Placed.h"
#include "shell/lists/HeadingRow.h"
#include "shell/lists/ListStyle.h"
#include "shell/lists/RowThumbnail.h"
#include "shell/sidemenu/SideMenuColors.h"

namespace screens::loyalty {

namespace {

using platform::Color;
using L = MerchantsListLook;

constexpr double kTextX = 10;
constexpr double kAddressWidth = 195;
constexpr double kAddressHeight = 40;

struct ListData {
    LoyaltyMerchantList list;
    MerchantTapFn onTap;
};

// Hangs the icon by its lower left corner on the slot's bottom edge. The slot is centred in the
// row, so that edge is half the row plus half the slot: a row of 100 with a slot of 60 gives 80.
// An icon that does not load is skipped.
void addIcon(app::AppContext& ctx, platform::Row& row, const char* file, double left, const char* name) {
    auto icon = platform::Image::load(ctx.sys.files.path(platform::Dir::Resource, file), L::kIconWidth,
                                      L::kIconHeight);
    if (!icon) return;
    const double slotBottom = (row.contentHeight() + L::kSlotHeight) / 2;
    icon->anchorX = 0;
    icon->anchorY = 1;
    icon->x = left;
    icon->y = slotBottom;
    icon->name = name;
    row.insert(icon);
}

// The icons over the slot's lower left, once the thumbnail is there.
void addOfferIcons(app::AppContext& ctx, platform::Row& row, const LoyaltyMerchant& m) {
    // The slot's left edge, from the same gap and width that place the slot itself.
    const double left = ctx.globals.W - L::kSlotGap - L::kSlotWidth;
    if (m.cheq) addIcon(ctx, row, "graphicsCommon/icon_chequecadeau.png", left, "chequeIcon");
    // The card icon moves right only when the cheque icon is there; alone, it takes the first
    // place.
    if (m.hasfid)
        addIcon(ctx, row, "graphicsCommon/icon_cartefidelite.png", left + (m.cheq ? L::kIconShift : 0),
                "loyaltyIcon");
}

void drawMerchantRow(app::AppContext& ctx, shell::RowSpinners& spinners, platform::Row& row,
                     const LoyaltyMerchant& m) {
    const auto& c = ctx.config;
    row.insert(shell::rowSideBar(row, shell::paletteColor(ctx, "ZELKlightblue"), L::kRowHeight));
    auto title = shell::rowTitle(ctx, m.nom, shell::paletteColor(ctx, c.rowTitleFontColor));
    // Hung from its top edge so that the address can start 4 points under it: a title 18 high puts
    // the address at 10 + 18 + 4 = 32.
    title->anchorY = 0;
    title->x = kTextX;
    title->y = 10;
    row.insert(title);
    auto address =
        shell::placedText({.text = m.address,
                           .font = c.rowSsTitleFont,
                           .fontSize = c.rowSsTitleFontSize,
                           .width = kAddressWidth,
                           .height = kAddressHeight},
                          kTextX, title->y + title->height() + 4, Color::grey(c.rowSsTitleFontColor));
    row.insert(address);

    auto slot = std::make_shared<platform::Rect>(L::kSlotWidth, L::kSlotHeight);
    slot->x = ctx.globals.W - L::kSlotGap - L::kSlotWidth / 2;
    slot->y = row.contentHeight() / 2;
    slot->setFillColor(Color::grey(0.75));
    slot->name = "thumbnailSlot";
    row.insert(slot);
    // The horizontal value equals the distance from the slot's centre to the right edge of the
    // screen, where the slot itself uses a position from the left.
    spinners.add(row, L::kSlotGap + L::kSlotWidth / 2, row.contentHeight() / 2);

    // The merchant is copied into the callback, so the icons do not depend on a reference that
    // ended with this call. On failure the spinner stops, the grey slot stays and no icons are
    // added.
    shell::placeRowThumbnail(ctx, row, m.photourl,
                             {.width = L::kSlotWidth,
                              .height = L::kSlotHeight,
                              .rightGap = L::kSlotGap,
                              .delay = L::kThumbnailDelay,
                              .onDrawn =
                                  [&ctx, m](platform::Row& r, platform::Image&) {
                                      shell::hideRowSpinner(r);
                                      // Comes after the picture is drawn, so the icons lie over it
                                      // and are not covered.
                                      addOfferIcons(ctx, r, m);
                                  },
                              .onFailed = [](platform::Row& r) { shell::stopRowSpinner(r); }});
}

}  // namespace

std::shared_ptr<platform::TableView> createTableMagasinsAndFillIt(app::AppContext& ctx, double top,
                                                                  shell::RowSpinners& spinners,
                                                                  LoyaltyMerchantList list,
                                                                  MerchantTapFn onTap) {
    auto data = std::make_shared<ListData>(ListData{std::move(list), std::move(onTap)});
    platform::TableViewOptions o = shell::listTableOptions(ctx, top);
    o.onRowRender = [&ctx, &spinners, data](const platform::RowEvent& e) {
        // Heading rows end here. Without this return they would be drawn as merchant 0, the
        // default index of a heading record.
        if (shell::drawHeadingRow(e.row)) return;
        const auto& rows = data->list.rows;
        if (e.row.index < rows.size())
            drawMerchantRow(ctx, spinners, e.row, data->list.merchants[rows[e.row.index].merchant]);
    };
    o.onRowTouch = [data](const platform::RowTouchEvent& e) {
        if (e.phase != platform::RowTouchPhase::Release) return;
        const auto& rows = data->list.rows;
        if (e.row.index >= rows.size() || rows[e.row.index].heading || !data->onTap) return;
        // The position passed on counts from 1 and includes headings: under one heading, the first
        // merchant is at index 1 and is reported as 2, although its merchant index is 0.
        data->onTap(data->list.merchants[rows[e.row.index].merchant], e.row.index + 1);
    };
    auto table = platform::newTableView(ctx.sys, o);
    const Color heading = shell::settingColor(ctx.config.menuCategoryDefaultColor);
    // One table row for each record, headings included; skipping one would shift the indices that
    // both callbacks use.
    for (const MerchantListRow& r : data->list.rows) {
        if (r.heading) {
            table->insertRow(shell::headingRow(r.text, heading));
        } else {
            table->insertRow({.rowHeight = L::kRowHeight, .rowColor = shell::listRowColor(ctx)});
        }
    }
    return table;
}

}  // namespace screens::loyalty
