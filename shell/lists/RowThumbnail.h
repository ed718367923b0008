#pragma once

// The thumbnail at the right end of a list row, from the ImageCache.

#include <string_view>

#include "app/AppContext.h"
#include "platform/widget/TableView.h"

namespace shell {

// The box a row's thumbnail is fitted in.
struct ThumbnailBox {
    double width = 75;
    double height = 70;
};

inline constexpr double kThumbnailFade = 100;

// The picture at `url` in the row: scaled to the box height, or to its width when that would be too
// wide (small pictures are enlarged), centred on the row's middle with its centre at the content
// width less half the box width less 2, faded in over 100 ms. A cached picture shows at once; one
// that has to be downloaded shows on arrival only while the row is still drawn, that is on screen
// (the file stays in the cache either way).
void placeRowThumbnail(app::AppContext& ctx, platform::Row& row, std::string_view url, ThumbnailBox box);

}  // namespace shell
