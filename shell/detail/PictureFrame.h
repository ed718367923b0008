#pragma once

// The picture frame at the top of a detail page: as wide as the screen and two thirds of that high,
// grey, cut by the mask "graphicsCommon/mask-360x570.png" (shifted 20 points to the right except on
// iPad models). The picture of the ImageCache is centred in it, scaled to 200 points high, or to the
// screen width less 20 when that would be wider (small pictures are enlarged), or with
// PictureFit::Fill stretched to exactly the frame (the news photo), and fades in over
// 500 ms: at once when the cache holds it, else once its download has succeeded. The frame keeps
// the touches that start on it, and hands one to the page once it has moved more than 10 points
// vertically, so the page scrolls.
//
// The screen removes the frame as it begins to hide (remove()); a picture that arrives afterwards
// is not drawn (the file stays in the cache).

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "platform/display/Image.h"
#include "shell/detail/DetailPage.h"
#include "shell/detail/PictureFit.h"

namespace shell {

class PictureFrame {
  public:
    // The frame as a block of the page, its picture asked for at once.
    PictureFrame(app::AppContext& ctx, const std::string& photo, PictureFit fit = PictureFit::Centred);

    const DetailBlock& block() const { return block_; }
    // The masked group (its origin the frame's centre); null once removed.
    const std::shared_ptr<platform::Group>& frame() const { return frame_; }
    // The picture, once it is shown.
    std::shared_ptr<platform::Image> picture() const;
    void remove();

    static constexpr double kFade = 500;
    static constexpr double kPictureHeight = 200;
    static constexpr double kDragToPage = 10;

  private:
    DetailBlock block_;
    std::shared_ptr<platform::Group> frame_;
};

}  // namespace shell
