#pragma once

// The parameters of the catalogue's category screens and product list.

#include <string>

#include "platform/scene/Scene.h"

namespace app {

// PAGE_Catalogue_SC: the sub-categories of one product category, found in `catProd` at
// `catrowid` - 1 (its 1-based row on the category screen), or by `catnumber` when that entry is
// another; `catname` is the title.
struct ProductCategoryParams {
    std::string catnumber, catname;
    int catrowid = 0;

    platform::Params toParams() const;
    static ProductCategoryParams fromParams(const platform::Params& params);
};

// PAGE_Catalogue_Listing: the products of a category (`sscatnumber` "0") or of one of its
// sub-categories; the title is `catname` for the whole category, `sscatnom` otherwise. `catrowid`
// is the category's index in `catProd`, which the list passes along without reading it.
struct ProductListParams {
    std::string catnumber, catname;
    std::string sscatnumber = "0";
    std::string sscatnom;
    int catrowid = 0;

    // Whether the list is that of the whole category.
    bool wholeCategory() const { return sscatnumber.empty() || sscatnumber == "0"; }

    // `sscatnumber` "0" travels as the number 0, a sub-category's number as received.
    platform::Params toParams() const;
    static ProductListParams fromParams(const platform::Params& params);
};

}  // namespace app
