/*
 * Converts the parameters of the merchant, product and map screens to and from scene parameters.
 * Texts and rows are read one by one with fallbacks, whereas the map's place passes through whole,
 * as a JSON record that is not inspected here.
 */
#include "app/scene/MerchantParams.h"

#include "app/scene/ParamReading.h"

namespace app {

platform::Params MerchantListParams::toParams() const {
    platform::Params p = {
        {"catnumber", catnumber}, {"catname", catname}, {"sscatnumber", sscatnumber}, {"sscatnom", sscatnom}};
    // Written only when set, so that a missing row does not arrive as position 0.
    if (catrowid) p["catrowid"] = *catrowid;
    return p;
}

MerchantListParams MerchantListParams::fromParams(const platform::Params& params) {
    // The initialisers follow the declaration order. All four texts share a type, so a wrong order
    // would compile and mix up the fields.
    MerchantListParams p{params::text(params, "catnumber"), params::text(params, "catname"),
                         params::text(params, "sscatnumber"), params::text(params, "sscatnom"), std::nullopt};
    if (auto row = platform::jsonInteger(params, "catrowid")) p.catrowid = static_cast<int>(*row);
    return p;
}

platform::Params MerchantDetailParams::toParams() const {
    platform::Params p = {{"asnumber", asnumber}};
    if (from) p["from"] = *from;
    if (fromnumrow) p["fromnumrow"] = *fromnumrow;
    return p;
}

MerchantDetailParams MerchantDetailParams::fromParams(const platform::Params& params) {
    MerchantDetailParams p{params::text(params, "asnumber"), platform::jsonString(params, "from"),
                           std::nullopt};
    // A row of 0 is kept as a real value; only a member that does not read as an integer leaves
    // the field absent.
    if (auto row = platform::jsonInteger(params, "fromnumrow")) p.fromnumrow = static_cast<int>(*row);
    return p;
}

platform::Params ProductDetailParams::toParams() const {
    return {{"prodnum", prodnum}, {"asnumber", asnumber}};
}

ProductDetailParams ProductDetailParams::fromParams(const platform::Params& params) {
    return {params::text(params, "prodnum"), params::text(params, "asnumber")};
}

platform::Params MapParams::toParams() const {
    return {{"commerce", commerce}};
}

MapParams MapParams::fromParams(const platform::Params& params) {
    const platform::Json* commerce = platform::jsonAt(params, "commerce");
    // Without a place the result is an empty record, the same as the struct's default.
    return {commerce ? *commerce : platform::Json::object()};
}

}  // namespace app
