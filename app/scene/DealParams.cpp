#include "app/scene/DealParams.h"

#include "app/scene/ParamReading.h"

namespace app {

platform::Params DealListParams::toParams() const {
    platform::Params p = {{"bptype", bptype}};
    if (bpnumber) p["bpnumber"] = *bpnumber;
    return p;
}

DealListParams DealListParams::fromParams(const platform::Params& params) {
    DealListParams p;
    p.bpnumber = params::optionalText(params, "bpnumber");
    p.bptype = static_cast<int>(platform::jsonInteger(params, "bptype").value_or(1));
    return p;
}

platform::Params DealDetailParams::toParams() const {
    platform::Params p = {{"bpnum", bpnum}};
    if (asnumber) p["asnumber"] = *asnumber;
    return p;
}

DealDetailParams DealDetailParams::fromParams(const platform::Params& params) {
    return {params::text(params, "bpnum"), params::optionalText(params, "asnumber")};
}

}  // namespace app
