/*
 * Converts the parameters of the news list and of a single news item to and from scene parameters.
 */
#include "app/scene/NewsParams.h"

#include "app/scene/ParamReading.h"

namespace app {

platform::Params NewsListParams::toParams() const {
    platform::Params p = {{"actutype", actutype}};
    // The first channel may have no suffix at all, in which case no member is written.
    if (actunumber) p["actunumber"] = *actunumber;
    return p;
}

NewsListParams NewsListParams::fromParams(const platform::Params& params) {
    NewsListParams p;
    p.actunumber = params::optionalText(params, "actunumber");
    // A missing type means 1, as in the struct.
    p.actutype = static_cast<int>(platform::jsonInteger(params, "actutype").value_or(1));
    return p;
}

platform::Params NewsDetailParams::toParams() const {
    return {{"actunum", actunum}};
}

NewsDetailParams NewsDetailParams::fromParams(const platform::Params& params) {
    return {params::text(params, "actunum")};
}

}  // namespace app
