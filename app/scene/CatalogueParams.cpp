/*
 * Converts the parameters of the catalogue screens to and from the record that a scene receives.
 * Reading does not fail on a missing member: texts fall back to "" and the row to 0.
 */
#include "app/scene/CatalogueParams.h"

#include "app/scene/ParamReading.h"

namespace app {

platform::Params ProductCategoryParams::toParams() const {
    return {{"catnumber", catnumber}, {"catname", catname}, {"catrowid", catrowid}};
}

ProductCategoryParams ProductCategoryParams::fromParams(const platform::Params& params) {
    return {params::text(params, "catnumber"), params::text(params, "catname"),
            static_cast<int>(platform::jsonInteger(params, "catrowid").value_or(0))};
}

platform::Params ProductListParams::toParams() const {
    platform::Params p = {
        {"catnumber", catnumber}, {"catname", catname}, {"sscatnom", sscatnom}, {"catrowid", catrowid}};
    if (wholeCategory()) {
        // Both "" and "0" mean the whole category, and both leave as the number 0.
        p["sscatnumber"] = 0;
    } else {
        p["sscatnumber"] = sscatnumber;
    }
    return p;
}

ProductListParams ProductListParams::fromParams(const platform::Params& params) {
    ProductListParams p;
    p.catnumber = params::text(params, "catnumber");
    p.catname = params::text(params, "catname");
    // Absent or null reads as "0", so a caller that names no sub-category gets the whole category.
    p.sscatnumber = params::optionalText(params, "sscatnumber").value_or("0");
    p.sscatnom = params::text(params, "sscatnom");
    p.catrowid = static_cast<int>(platform::jsonInteger(params, "catrowid").value_or(0));
    return p;
}

}  // namespace app
