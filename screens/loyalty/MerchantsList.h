#pragma once

// The table of the loyalty card's merchants tab (`createTableMagasinsAndFillIt`): band headings in
// the side menu's category colour, and one 80-point row per merchant: the name in the list's title
// colour, the address and town under it, a thin light-blue bar along the left edge and, at the
// right, a grey slot with a small spinner while the screen is shown. The thumbnail comes from the
// image cache at once, or is fetched 2000 ms after the row is drawn while the row is still there,
// and fades in; the gift-cheque and loyalty-card icons come with it, at the slot's lower left, the
// loyalty icon 25 points further right when the cheque icon is there. A failed download leaves the
// slot grey without icons; the spinner stops either way.

#include <cstddef>
#include <functional>
#include <memory>

#include "app/AppContext.h"
#include "platform/widget/TableView.h"
#include "screens/loyalty/LoyaltyMerchants.h"
#include "shell/lists/RowSpinners.h"

namespace screens::loyalty {

struct MerchantsListLook {
    static constexpr double kRowHeight = 80;
    static constexpr double kSlotWidth = 108;
    static constexpr double kSlotHeight = 72;
    static constexpr double kSlotGap = 6;  // from the content's right edge
    static constexpr double kIconWidth = 32;
    static constexpr double kIconHeight = 24;
    static constexpr double kIconShift = 25;  // the loyalty icon's, beside the cheque icon
    static constexpr double kThumbnailDelay = 2000;
};

// A release on a merchant row: its merchant and the row's place in the list, from 1, headings
// counted.
using MerchantTapFn = std::function<void(const LoyaltyMerchant& merchant, std::size_t fromnumrow)>;

std::shared_ptr<platform::TableView> createTableMagasinsAndFillIt(app::AppContext& ctx, double top,
                                                                  shell::RowSpinners& spinners,
                                                                  LoyaltyMerchantList list,
                                                                  MerchantTapFn onTap);

}  // namespace screens::loyalty
