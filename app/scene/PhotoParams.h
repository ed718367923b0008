#pragma once

// The parameters of the photo overlay slideView.

#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace app {

struct SlideViewParams {
    // The photos' file names relative to the temporary directory, in display order ("" for an entry
    // that is no name: it keeps its position and shows nothing).
    std::vector<std::string> images;
    // The position (from 1) of the first photo shown.
    int start = 1;

    platform::Params toParams() const;
    static SlideViewParams fromParams(const platform::Params& params);
};

}  // namespace app
