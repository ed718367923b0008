/*
 * Turns a merchant into a row entry and draws that entry. A cached row and a record's values both
 * go through one template that needs only a lookup by column name, so cleaning and photo choice
 * are the same for both. Drawing inserts the bar, the texts and the frame at once, then hands the
 * picture to the thumbnail loader, whose callbacks settle the spinner and add the voucher badge.
 */
#include "shell/lists/MerchantRow.h"

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "shell/kit/Placed.h"
#include "shell/lists/ListStyle.h"
#include "shell/lists/MerchantRowTexts.h"
#include "shell/lists/RowThumbnail.h"

namespace shell {

namespace {

using platform::Color;

constexpr double kTextX = 12;
constexpr double kFrameWidth = 90;
constexpr double kFrameHeight = 66;
constexpr double kFrameGap = 5;  // from the content's right edge
constexpr double kBadgePatch = 22;

// `Get` is a callable that takes a column name and returns a string, empty for an unknown column.
// No column is required: a missing one gives an empty field, or false for `cheq`.
template <class Get>
MerchantRowEntry entryOf(const Get& value, int nameBytes) {
    MerchantRowEntry e;
    e.asnumber = value("asnumber");
    e.name = merchantNameLine(value("nom"), nameBytes);
    e.address = merchantAddressLines(value("adresse"), value("cp"), value("ville"));
    const std::string ext = value("ext");
    // "http" may stand anywhere in `ext`; an `ext` without it is ignored even when it is filled.
    e.photo = ext.find("http") != std::string::npos ? ext : value("photo");
    e.cheq = value("cheq") == "1";
    return e;
}

// The gift-voucher badge over the lower left of the thumbnail's frame, on a white patch.
void addVoucherBadge(app::AppContext& ctx, platform::Row& row) {
    // The frame's left and bottom edges. With a width of 320 and a content height of 76 they are
    // 320 - 5 - 90 = 225 and (76 + 66) / 2 = 71, so the patch covers 225 to 247 across and 49 to
    // 71 down.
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

MerchantRowEntry merchantRowEntry(const platform::DbRow& row, int nameBytes) {
    return entryOf(
        [&row](const char* column) {
            auto it = row.find(column);
            return it == row.end() ? std::string() : it->second;
        },
        nameBytes);
}

// The lookup walks the column table by name and shifts the position by one, so the column at
// position 3 is read from values[2]. The search starts at 1, so `id` itself gives an empty string,
// as an unknown name does.
MerchantRowEntry merchantRowEntry(const app::MerchantValues& values, int nameBytes) {
    return entryOf(
        [&values](std::string_view column) {
            // The value columns follow `id` in table order.
            for (std::size_t i = 1; i < app::kMerchantColumns.size(); ++i)
                if (app::kMerchantColumns[i] == column) return values[i - 1];
            return std::string();
        },
        nameBytes);
}

void drawMerchantRow(app::AppContext& ctx, platform::Row& row, const MerchantRowEntry& entry,
                     const MerchantRowColors& colors, RowSpinners& spinners) {
    // With a width of 320 this is 205: the texts run from 12 to 217 and stop 8 short of the frame,
    // which starts at 225.
    const double textWidth = ctx.globals.W - kTextX - kFrameWidth - kFrameGap - 8;

    row.insert(rowSideBar(row, colors.bar, kMerchantRowHeight));
    auto title = rowTitle(ctx, entry.name, colors.title, textWidth);
    title->anchorY = 0;
    title->x = kTextX;
    title->y = 10;
    row.insert(title);
    // Placed from the title's measured height, so a name that wraps pushes the address down
    // instead of running into it.
    auto address =
        placedText({.text = entry.address,
                    .font = ctx.config.rowSsTitleFont,
                    .fontSize = ctx.config.rowSsTitleFontSize,
                    .width = textWidth,
                    .maxLines = 2},
                   kTextX, title->y + title->height() + 4, Color::grey(ctx.config.rowSsTitleFontColor));
    row.insert(address);

    auto frame = std::make_shared<platform::Rect>(kFrameWidth, kFrameHeight);
    frame->x = ctx.globals.W - kFrameGap - kFrameWidth / 2;
    frame->y = row.contentHeight() / 2;
    frame->setFillColor(Color::grey(0.85));
    frame->name = "thumbnailFrame";
    row.insert(frame);
    // 5 + 45 = 50 is the distance of the frame's centre from the right edge, not an x from the
    // left.
    spinners.add(row, kFrameGap + kFrameWidth / 2, row.contentHeight() / 2);

    // Copied because the picture may be drawn after this call, when `entry` may be gone. `ctx` is
    // captured by reference and has to outlive the wait.
    const bool cheq = entry.cheq;
    placeRowThumbnail(ctx, row, entry.photo,
                      {.width = kFrameWidth,
                       .height = kFrameHeight,
                       .rightGap = kFrameGap,
                       .delay = kMerchantThumbnailDelay,
                       .onDrawn =
                           [&ctx, cheq](platform::Row& r, platform::Image&) {
                               hideRowSpinner(r);
                               if (cheq) addVoucherBadge(ctx, r);
                           },
                       .onFailed = [](platform::Row& r) { stopRowSpinner(r); }});
}

}  // namespace shell
