/*
 * Turns the photo overlay's parameters into a scene's parameter record and back.
 */
#include "app/scene/PhotoParams.h"

#include "platform/data/Json.h"

namespace app {

platform::Params SlideViewParams::toParams() const {
    return {{"images", images}, {"start", start}};
}

SlideViewParams SlideViewParams::fromParams(const platform::Params& params) {
    SlideViewParams p;
    if (const platform::Json* images = platform::jsonAt(params, "images"); images && images->is_array()) {
        // An entry that is not a string still takes its place, so start keeps counting the same
        // positions.
        for (const auto& name : *images) p.images.push_back(name.is_string() ? name.get<std::string>() : "");
    }
    p.start = static_cast<int>(platform::jsonNumber(params, "start").value_or(1));
    return p;
}

}  // namespace app
