/*
 * Converts the web page parameters to and from a scene's record, an unset optional being left out
 * rather than written as an empty text.
 */
#include "app/scene/WebPageParams.h"

#include "app/scene/ParamReading.h"

namespace app {

platform::Params WebPageParams::toParams() const {
    platform::Params p = {{"theURL", theURL}};
    if (theTitle) p["theTitle"] = *theTitle;
    if (theIcon) p["theIcon"] = *theIcon;
    return p;
}

WebPageParams WebPageParams::fromParams(const platform::Params& params) {
    WebPageParams p;
    p.theURL = params::text(params, "theURL");
    p.theTitle = params::optionalText(params, "theTitle");
    // Any member found here sets the field, even one that is not a string.
    if (const platform::Json* icon = platform::jsonAt(params, "theIcon"))
        p.theIcon = platform::jsonText(*icon);
    return p;
}

}  // namespace app
