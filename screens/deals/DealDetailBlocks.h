#pragma once

// The pieces of the deal detail's body that are worked out from the deal and its merchant: the
// distance bar's text, the title block, the merchant's name and address, the validity text.

#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/store/DbTypes.h"
#include "shell/detail/DetailPage.h"

namespace screens::deals {

// The heading of the merchant's band in the next-step form (the tier that follows the largest tier
// not above the distance; beyond the last, "A plus de 100 km"), upper-cased: 150 m and 100 m both
// give "A MOINS DE 200 MÈTRES".
std::string dealDistanceBar(double metres, const std::vector<double>& tiers);

// The deal's title, bold and white, wrapped at 280 points, on a box of the dark shade of the
// palette colour.
shell::DetailBlock dealTitleBlock(app::AppContext& ctx, const std::string& title, const std::string& color);

// The merchant's name as the block shows it: cleaned, upper-cased, cut at 25 bytes.
std::string dealMerchantName(const platform::DbRow& merchant);
// Its address: `adresse` without line breaks, a line break, `cp`, " - " and the town upper-cased.
std::string dealMerchantAddress(const platform::DbRow& merchant);

// "Bon plan valide du <start> au <end>", each date written out; none unless both dates are set.
std::optional<std::string> dealValidityText(const std::optional<std::string>& start,
                                            const std::optional<std::string>& end);

}  // namespace screens::deals
