#pragma once

// The parameters of the merchant and product screens.

#include <optional>
#include <string>

#include "platform/data/Json.h"
#include "platform/scene/Scene.h"

namespace app {

// PAGE_Commerces_List (the merchants of a category or sub-category) and PAGE_Commerces_SC (the
// sub-categories of a category).
struct MerchantListParams {
    std::string catnumber, catname, sscatnumber, sscatnom;
    // PAGE_Commerces_SC: the category's position in `cat`.
    std::optional<int> catrowid;

    platform::Params toParams() const;
    static MerchantListParams fromParams(const platform::Params& params);
};

// PAGE_Commerces_Fiche: one merchant.
struct MerchantDetailParams {
    std::string asnumber;
    // Where it was opened from ("fidmagasins": the loyalty card's merchants tab) and the tapped
    // row's place in that list; the merchant page hands both back on its way back.
    std::optional<std::string> from;
    std::optional<int> fromnumrow;

    platform::Params toParams() const;
    static MerchantDetailParams fromParams(const platform::Params& params);
};

// PAGE_Catalogue_Fiche: one product of a merchant.
struct ProductDetailParams {
    std::string prodnum, asnumber;

    platform::Params toParams() const;
    static ProductDetailParams fromParams(const platform::Params& params);
};

// PAGE_Commerces_Map: the place shown, a merchant or an event's venue, as the opener holds its
// record (shell/overlays/MapPlace reads it).
struct MapParams {
    platform::Json commerce = platform::Json::object();

    platform::Params toParams() const;
    static MapParams fromParams(const platform::Params& params);
};

}  // namespace app
