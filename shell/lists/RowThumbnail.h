#pragma once

// The thumbnail at the right end of a list row, from the ImageCache (the temporary directory, under
// extractImageName of the picture's address).
//
// A cached picture is drawn at once. A missing one is downloaded, after `delay` ms when the list
// asks for one (the news and merchant lists wait 2000 ms, so that rows flicked past fetch
// nothing), and only while the row is still displayed: a row scrolled away, or a list reloaded or
// removed, starts no download, and a picture that arrives for it is kept in the cache but drawn
// nowhere. A picture downloaded fades in over 100 ms; `onDrawn` then runs, with the row and the
// picture (a spinner to hide, badges to add over the picture). A download that fails (or brings no
// picture) for a row still displayed runs `onFailed` instead, as does an address that is no web
// address, at once.

#include <functional>
#include <optional>
#include <string_view>

#include "app/AppContext.h"
#include "platform/display/Image.h"
#include "platform/widget/TableView.h"

namespace shell {

// The box a row's thumbnail is fitted in (scaled to its height, or to its width when that would be
// too wide; small pictures are enlarged), its centre at the row's middle and at the content width
// less half the box width less `rightGap`. `alpha` is the opacity it shows at (a read row's is
// 0.5); `delay` the wait before a download; `onDrawn` what the list adds once it is drawn;
// `onFailed` what it does when no picture will come for the row: a blank address or one that is no
// web address (at once), or a download that failed or brought no picture while the row is still
// displayed. With `stretch` the picture fills the box whatever its shape (the merchants' pictures
// of the search, the news thumbnails).
struct ThumbnailBox {
    double width = 75;
    double height = 70;
    double rightGap = 2;
    bool stretch = false;
    double alpha = 1;
    double delay = 0;
    // The picture's centre from the row's top; the row's middle when none (a tall row whose
    // thumbnail stands at its top).
    std::optional<double> centreY = std::nullopt;
    std::function<void(platform::Row&, platform::Image&)> onDrawn = {};
    std::function<void(platform::Row&)> onFailed = {};
};

inline constexpr double kThumbnailFade = 100;

// Places the picture at `url` in the row as the box says. A blank address, an address that is not
// a web address, a failed download or a file that is no picture shows nothing. True when the
// picture was drawn at once, from the cache.
bool placeRowThumbnail(app::AppContext& ctx, platform::Row& row, std::string_view url, ThumbnailBox box = {});

// Whether the row is still displayed in its list: not scrolled away, its list neither reloaded nor
// removed.
bool rowStillDrawn(const std::weak_ptr<platform::DisplayObject>& row);

}  // namespace shell
