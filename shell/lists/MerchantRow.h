#pragma once

// The merchant row of the merchant lists that show a shop's thumbnail (the favourites, the advanced
// search's results): the name, the address on two lines at most, a thin bar along the left edge
// and, at the right, a grey frame for the thumbnail with a small spinner while the screen is shown.
// The thumbnail comes from the image cache at once, or is fetched 2000 ms later while the row is
// still in the table, and fades in; the gift-voucher badge (on a white patch over the lower left of
// the frame) comes with it. The spinner stops once the thumbnail shows or its download fails, which
// leaves the grey frame.

#include <string>

#include "app/AppContext.h"
#include "app/merchants/MerchantRecord.h"
#include "platform/store/DbTypes.h"
#include "platform/widget/TableView.h"
#include "shell/lists/RowSpinners.h"

namespace shell {

struct MerchantRowEntry {
    std::string asnumber;  // the merchant, passed on a tap
    std::string name;      // `nom` upper-cased and cut (gsubs "up" with the list's limit)
    std::string address;   // `adresse` without its line feeds, a line feed, `cp` " - " the town in capitals
    std::string photo;     // `ext` when it holds "http", else `photo`
    bool cheq = false;     // takes the association's gift vouchers (`cheq` "1")
};

// The entry of a cached row, and of a merchant's values, its name cut at `nameBytes`.
MerchantRowEntry merchantRowEntry(const platform::DbRow& row, int nameBytes);
MerchantRowEntry merchantRowEntry(const app::MerchantValues& values, int nameBytes);

inline constexpr double kMerchantRowHeight = 76;
inline constexpr double kMerchantThumbnailDelay = 2000;

struct MerchantRowColors {
    platform::Color title;
    platform::Color bar;
};

// Draws the entry into a drawn row of kMerchantRowHeight; the spinner is the screen's.
void drawMerchantRow(app::AppContext& ctx, platform::Row& row, const MerchantRowEntry& entry,
                     const MerchantRowColors& colors, RowSpinners& spinners);

}  // namespace shell
