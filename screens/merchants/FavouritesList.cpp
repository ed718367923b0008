/*
 * Keeps a table of favourite merchants and draws its rows on request. show() stores the entries
 * and the tap handler, builds a new table and gives each row its entry's index; drawing and
 * tapping then look the entry up in entries_ by that index. A row first gets its text, a grey
 * frame and a spinner; the thumbnail follows through callbacks that settle the spinner. The
 * table's callbacks hold `this`, so the list must stay in place and outlive the table.
 */
#include "screens/merchants/FavouritesList.h"

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "shell/lists/ListStyle.h"
#include "shell/lists/RowThumbnail.h"

namespace screens::merchants {

namespace {

using platform::Color;

constexpr double kTextX = 12;
constexpr double kFrameWidth = 90;
constexpr double kFrameHeight = 66;
constexpr double kFrameGap = 5;  // from the content's right edge
constexpr double kBadgePatch = 22;

// The gift-voucher badge over the lower left of the thumbnail's frame, on a white patch.
void addVoucherBadge(app::AppContext& ctx, platform::Row& row) {
    // With W 320 the left edge is 320 - 5 - 90 = 225, the same as the frame's; half the row's
    // height plus 33 is the frame's bottom, as the frame is centred vertically.
    const double left = ctx.globals.W - kFrameGap - kFrameWidth;
    const double bottom = (row.contentHeight() + kFrameHeight) / 2;
    auto patch = std::make_shared<platform::Rect>(kBadgePatch, kBadgePatch);
    patch->anchorX = 0;
    patch->anchorY = 1;
    patch->x = left;
    patch->y = bottom;
    patch->setFillColor(Color::grey(1));
    patch->name = "voucherPatch";
    row.insert(patch);
    // The icon is asked for at 18, centred on the patch of 22, which leaves a white border of 2;
    // if it does not load, the patch stays alone.
    if (auto icon = platform::Image::load(
            ctx.sys.files.path(platform::Dir::Resource, "graphicsCommon/icon_chequecadeau.png"),
            kBadgePatch - 4, kBadgePatch - 4)) {
        icon->x = left + kBadgePatch / 2;
        icon->y = bottom - kBadgePatch / 2;
        icon->name = "voucherBadge";
        row.insert(icon);
    }
}

}  // namespace

void FavouritesList::show(platform::Group& parent, double top, std::vector<FavouriteEntry> entries,
                          TapFn onTap) {
    // Taken out before table_ is overwritten below, or the old table would stay in its parent
    // beside the new one.
    if (table_) table_->removeSelf();
    entries_ = std::move(entries);
    onTap_ = std::move(onTap);
    platform::TableViewOptions o = shell::listTableOptions(ctx_, top);
    o.onRowRender = [this](const platform::RowEvent& e) { drawRow(e.row); };
    o.onRowTouch = [this](const platform::RowTouchEvent& e) {
        if (e.phase != platform::RowTouchPhase::Release) return;
        const std::size_t index = e.row.params.value("entry", std::size_t{0});
        if (index < entries_.size() && onTap_) onTap_(entries_[index]);
    };
    table_ = platform::newTableView(ctx_.sys, o);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        platform::RowOptions row;
        row.rowHeight = kRowHeight;
        row.rowColor = shell::listRowColor(ctx_);
        row.params = {{"entry", i}};
        table_->insertRow(row);
    }
    parent.insert(table_);
}

void FavouritesList::redraw() {
    if (table_) table_->reloadData();
}

void FavouritesList::drawRow(platform::Row& row) {
    const std::size_t index = row.params.value("entry", std::size_t{0});
    if (index >= entries_.size()) return;
    const FavouriteEntry& entry = entries_[index];
    const Color main = shell::paletteColor(ctx_, ctx_.config.maincolor);
    // With W 320 this is 205: the text runs from 12 to 217, 8 short of the frame's left edge at
    // 225.
    const double textWidth = ctx_.globals.W - kTextX - kFrameWidth - kFrameGap - 8;

    row.insert(shell::rowSideBar(row, main, kRowHeight));
    auto title = shell::rowTitle(ctx_, entry.name, main, textWidth);
    title->anchorY = 0;
    title->x = kTextX;
    title->y = 10;
    row.insert(title);
    auto address = shell::rowAddress(ctx_, entry.address, textWidth);
    address->x = kTextX;
    // Placed from the title's measured height, so a taller title pushes the address down.
    address->y = title->y + title->height() + 4;
    row.insert(address);

    auto frame = std::make_shared<platform::Rect>(kFrameWidth, kFrameHeight);
    frame->x = ctx_.globals.W - kFrameGap - kFrameWidth / 2;
    frame->y = row.contentHeight() / 2;
    frame->setFillColor(Color::grey(0.85));
    frame->name = "thumbnailFrame";
    row.insert(frame);
    spinners_.add(row, kFrameGap + kFrameWidth / 2, row.contentHeight() / 2);

    // Copied now, because the thumbnail may arrive after show() has replaced entries_.
    const bool cheq = entry.cheq;
    shell::placeRowThumbnail(ctx_, row, entry.photo,
                             {.width = kFrameWidth,
                              .height = kFrameHeight,
                              .rightGap = kFrameGap,
                              .delay = kThumbnailDelay,
                              .onDrawn =
                                  [this, cheq](platform::Row& r, platform::Image&) {
                                      shell::hideRowSpinner(r);
                                      // The badge waits for the image so that it lands above it; a
                                      // failed image gets no badge.
                                      if (cheq) addVoucherBadge(ctx_, r);
                                  },
                              .onFailed = [](platform::Row& r) { shell::stopRowSpinner(r); }});
}

}  // namespace screens::merchants
