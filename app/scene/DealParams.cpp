/*
 * Converts the parameters of the deal screens to and from scene parameters. Optional fields are
 * written only when they are set and read back as absent when their member is missing, so "not
 * given" stays distinct from an empty text. Required fields are always written and get a default
 * on reading.
 */
#include "app/scene/DealParams.h"

#include "app/scene/ParamReading.h"

namespace app {

platform::Params DealListParams::toParams() const {
    platform::Params p = {{"bptype", bptype}};
    if (bpnumber) p["bpnumber"] = *bpnumber;
    if (catnumber) p["catnumber"] = *catnumber;
    if (catname) p["catname"] = *catname;
    if (catrowid) p["catrowid"] = *catrowid;
    if (sscatnumber) p["sscatnumber"] = *sscatnumber;
    if (sscatnom) p["sscatnom"] = *sscatnom;
    return p;
}

DealListParams DealListParams::fromParams(const platform::Params& params) {
    DealListParams p;
    p.bpnumber = params::optionalText(params, "bpnumber");
    // Without a type the list falls back to 1, the same default as the struct's own.
    p.bptype = static_cast<int>(platform::jsonInteger(params, "bptype").value_or(1));
    p.catnumber = params::optionalText(params, "catnumber");
    p.sscatnumber = params::optionalText(params, "sscatnumber");
    p.catname = params::optionalText(params, "catname");
    p.sscatnom = params::optionalText(params, "sscatnom");
    // Assigned only when the member reads as an integer, so a missing row stays absent rather than
    // becoming 0.
    if (auto row = platform::jsonInteger(params, "catrowid")) p.catrowid = static_cast<int>(*row);
    return p;
}

platform::Params DealCategoryParams::toParams() const {
    platform::Params p = {
        {"bptype", bptype}, {"catnumber", catnumber}, {"catname", catname}, {"catrowid", catrowid}};
    if (bpnumber) p["bpnumber"] = *bpnumber;
    return p;
}

DealCategoryParams DealCategoryParams::fromParams(const platform::Params& params) {
    DealCategoryParams p;
    p.bpnumber = params::optionalText(params, "bpnumber");
    p.bptype = static_cast<int>(platform::jsonInteger(params, "bptype").value_or(1));
    p.catnumber = params::text(params, "catnumber");
    p.catname = params::text(params, "catname");
    // Positions count from 1, so the fallback 0 matches no category's position.
    p.catrowid = static_cast<int>(platform::jsonInteger(params, "catrowid").value_or(0));
    return p;
}

platform::Params DealDetailParams::toParams() const {
    platform::Params p = {{"bpnum", bpnum}};
    if (asnumber) p["asnumber"] = *asnumber;
    if (fromwhere) p["fromwhere"] = *fromwhere;
    return p;
}

DealDetailParams DealDetailParams::fromParams(const platform::Params& params) {
    // The values follow the declaration order of the struct; the two optionals share a type, so
    // swapping them would still compile.
    return {params::text(params, "bpnum"), params::optionalText(params, "asnumber"),
            params::optionalText(params, "fromwhere")};
}

}  // namespace app
