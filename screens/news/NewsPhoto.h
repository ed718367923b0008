#pragma once

// The photo area of the news detail: as wide as the screen and two thirds of that high, grey (0.5)
// behind the photo, cut by the mask "graphicsCommon/mask-360x570.png" (shifted 20 points to the
// right except on iPad models). The photo of the ImageCache is stretched to exactly the area and
// fades in over 500 ms: at once when the cache holds it, else once its download has ended well. A
// failed download leaves the grey area. A touch that starts on the area goes to the page's scroll
// view once it has moved more than 10 points vertically.
//
// The screen removes the area as it begins to hide (remove()); a photo that arrives afterwards is
// not drawn (the file stays in the cache).

#include <memory>
#include <string>

#include "app/AppContext.h"
#include "platform/display/Image.h"

namespace screens::news {

class NewsPhoto {
  public:
    // The area, its top-left corner at (0, top) of its parent once inserted; the photo asked for at
    // once.
    NewsPhoto(app::AppContext& ctx, const std::string& photoUrl, double top);

    // The masked group; null once removed.
    const std::shared_ptr<platform::Group>& area() const { return area_; }
    double height() const { return height_; }
    // The photo, once it is drawn.
    std::shared_ptr<platform::Image> photo() const;
    void remove();

    static constexpr double kFade = 500;
    static constexpr double kDragToPage = 10;

  private:
    std::shared_ptr<platform::Group> area_;
    double height_ = 0;
};

}  // namespace screens::news
