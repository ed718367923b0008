#pragma once

// The parameters of the merchant and product screens.

#include <optional>
#include <string>

#include "app/merchants/AdvancedQuery.h"
#include "platform/data/Json.h"
#include "platform/scene/Scene.h"

namespace app {

// PAGE_Commerces_List (the merchants of a category or sub-category) and PAGE_Commerces_SC (the
// sub-categories of a category).
struct MerchantListParams {
    std::string catnumber, catname, sscatnumber, sscatnom;
    // The category's position in the tree in use (from 1), as the opener saw it.
    std::optional<int> catrowid;

    platform::Params toParams() const;
    static MerchantListParams fromParams(const platform::Params& params);
};

// PAGE_Commerces_Fiche: one merchant; opened from the advanced-search results, also the query of
// those results (`name`, `brand`, `keywords`), which the way back reopens.
struct MerchantDetailParams {
    std::string asnumber;
    // Where it was opened from ("fidmagasins": the loyalty card's merchants tab) and the tapped
    // row's place in that list; the merchant page hands both back on its way back.
    std::optional<std::string> from;
    std::optional<int> fromnumrow;
    // Opened from the advanced-search results: their query, which the way back reopens.
    std::optional<AdvancedQuery> query = std::nullopt;

    platform::Params toParams() const;
    static MerchantDetailParams fromParams(const platform::Params& params);
};

// PAGE_Catalogue_Fiche: one product of a merchant.
struct ProductDetailParams {
    std::string prodnum, asnumber;

    platform::Params toParams() const;
    static ProductDetailParams fromParams(const platform::Params& params);
};

// PAGE_Commerces_Search: the advanced-search results of the three texts of the form, each always
// present ("" for a field left empty).
struct AdvancedSearchParams {
    AdvancedQuery query;

    platform::Params toParams() const;
    static AdvancedSearchParams fromParams(const platform::Params& params);
};

// PAGE_Commerces_Map: the place shown, a merchant or an event's venue, as the opener holds its
// record (shell/overlays/MapPlace reads it).
struct MapParams {
    platform::Json commerce = platform::Json::object();

    platform::Params toParams() const;
    static MapParams fromParams(const platform::Params& params);
};

}  // namespace app
