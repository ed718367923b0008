#pragma once

// The photo carousel at the top of a detail page (a deal, a merchant): a pager as wide as the
// screen and two thirds of that high, on mid grey, one page per photo in the order given, and a
// row of dots over its top.
//
//   photos   each page holds one photo of the ImageCache: at once when the cached file exists,
//            else once its download has succeeded; a failed download leaves its page empty. The
//            photo is fitted (200 points high, less when it would then be wider than the screen
//            less 20; centred) or stretched over the page, and fades in over 500 ms.
//   dots     one dot per photo (radius 4, 15 apart) centred 15 points below the pager's top; the
//            current page's dot white, the others translucent grey. None without photos.
//   paging   a drag of more than 30 points to the left shows the next page when there is one,
//            to the right the previous one (250 ms, its dot then current); anything else springs
//            back. With one photo or none the pager does not move sideways.
//   hand-off a finger that has moved more than 40 points vertically and less than 30 sideways
//            springs the pager back (250 ms) and hands the touch to the page's vertical scroll.
//
// Photos that arrive after the pager has left the screen are not drawn (the files stay cached).

#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "shell/detail/DetailPage.h"
#include "shell/detail/PictureFit.h"

namespace shell {

class PhotoCarousel {
  public:
    // The carousel as a block of the page, its photos asked for at once.
    PhotoCarousel(app::AppContext& ctx, const std::vector<std::string>& photos, PictureFit fit);

    const DetailBlock& block() const { return block_; }
    std::size_t pageCount() const { return pages_.size(); }
    // The page in view, from 0.
    std::size_t currentPage() const { return current_; }
    // The dots, in page order (none without photos).
    const std::vector<std::shared_ptr<platform::Circle>>& dots() const { return dots_; }
    // The photo shown on a page, once it is there.
    std::shared_ptr<platform::Image> photoOn(std::size_t page) const;

    static constexpr double kPageTime = 250;
    static constexpr double kPageDrag = 30;
    static constexpr double kHandOffVertical = 40;
    static constexpr double kHandOffSideways = 30;
    static constexpr double kDotRadius = 4;
    static constexpr double kDotSpacing = 15;
    static constexpr double kDotsTop = 15;

  private:
    bool onTouch(const platform::TouchEvent& e);
    void showPage(std::size_t page);
    void markDots();

    app::AppContext& ctx_;
    DetailBlock block_;
    std::shared_ptr<platform::Group> pager_, strip_;
    std::vector<std::shared_ptr<platform::Group>> pages_;
    std::vector<std::shared_ptr<platform::Circle>> dots_;
    std::size_t current_ = 0;
    double width_ = 0;
    bool dragging_ = false;
};

}  // namespace shell
