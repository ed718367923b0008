#pragma once

// The merchant page's identity block: the name in bold white on a label of the section colour
// (wrapped at 200 points), the address sliding in under it, the social glyphs at the top right, and
// the right-aligned column of contact rows, open-state bars, action button and online-shop button
// (MerchantContacts.h says which show). The web-site row and the two buttons hand a touch that moves
// more than 5 points vertically to the page, the social glyphs one that moves more than 10.

#include <functional>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "screens/merchants/MerchantContacts.h"
#include "screens/merchants/MerchantShown.h"
#include "shell/detail/DetailPage.h"

namespace screens::merchants {

struct IdentityInput {
    const ShownMerchant* merchant = nullptr;
    platform::Color sectionColor;
    std::optional<OpenStateBars> bars;
    std::optional<app::MerchantDetailFields> detail;  // from the refresh; none when it failed
    // Opens an address in the web page overlay with its title.
    std::function<void(const std::string& url, const std::string& title)> openPage;
    // Told the analytics item of a tapped glyph or row ("Facebook commercant", ...).
    std::function<void(const char* item)> onTap;
};

inline constexpr double kIdentityNameWidth = 200;
inline constexpr double kIdentityButtonHeight = 40;
inline constexpr double kSiteRowDrag = 5;
inline constexpr double kGlyphDrag = 10;
inline constexpr const char* kOnlineShopLabel = "Voir son site de vente en ligne";

shell::DetailBlock merchantIdentity(app::AppContext& ctx, const IdentityInput& in);

}  // namespace screens::merchants
