/*
 * Shows photos side by side on a strip that slides within a fixed pager, with one dot for each
 * photo. current_ is the page the strip rests on or is heading for: onTouch works from it,
 * showPage sets it and moves the strip, and markDots colours the dots by it. A touch begins,
 * moves, then ends or is cancelled; the strip follows the finger, and the release picks the same
 * page or a neighbour. Photos arrive through callbacks, each into its own page group, in whatever
 * order they load.
 */
#include "shell/detail/PhotoCarousel.h"

#include <cmath>

#include "platform/widget/Scroller.h"
#include "shell/kit/CachedImage.h"

namespace shell {

namespace {

const platform::Color kPagerGrey = platform::Color::grey(0.5);
const platform::Color kDotCurrent{1, 1, 1, 1};
const platform::Color kDotOther{0.5, 0.5, 0.5, 0.5};

}  // namespace

PhotoCarousel::PhotoCarousel(app::AppContext& ctx, const std::vector<std::string>& photos, PictureFit fit)
    : ctx_(ctx), width_(ctx.globals.W) {
    // The height is two thirds of the width, rounded up: 320 gives 214.
    const double w = width_, h = std::ceil(w * 2 / 3);
    block_.group = std::make_shared<platform::Group>();
    block_.group->name = "photoCarousel";
    block_.height = h;

    pager_ = std::make_shared<platform::Container>(w, h);
    pager_->name = "pager";
    pager_->anchorX = pager_->anchorY = 0;
    auto ground = std::make_shared<platform::Rect>(w, h);
    ground->anchorX = ground->anchorY = 0;
    ground->setFillColor(kPagerGrey);
    pager_->insert(ground);
    strip_ = std::make_shared<platform::Group>();
    pager_->insert(strip_);
    block_.group->insert(pager_);

    for (std::size_t i = 0; i < photos.size(); ++i) {
        auto page = std::make_shared<platform::Group>();
        // A page's origin is the middle of its picture: with a width of 320, x is 160 for the
        // first page and 480 for the second.
        page->x = w * static_cast<double>(i) + w / 2;
        page->y = h / 2;
        strip_->insert(page);
        pages_.push_back(page);
        // The callback may run after the carousel is gone. A weak reference lets the page be freed
        // in the meantime, and the test for removal covers a page that is still held but no longer
        // on display.
        std::weak_ptr<platform::Group> weakPage = page;
        loadCachedImage(
            ctx, photos[i], CacheUse::Reuse,
            [&ctx, weakPage, fit, w, h](std::shared_ptr<platform::Image> photo) {
                auto on = weakPage.lock();
                if (!on || on->isRemoved()) return;
                fadeInPhoto(ctx, *on, photo, fit, w, h, "photo");
            },
            page->watch());
    }

    // The empty case is tested before the subtraction because size() is unsigned and 0 - 1 would
    // wrap to a huge number. Three photos span two spacings, so the middle dot falls on the centre
    // of the width.
    const double span = kDotSpacing * static_cast<double>(photos.empty() ? 0 : photos.size() - 1);
    for (std::size_t i = 0; i < photos.size(); ++i) {
        auto dot = std::make_shared<platform::Circle>(kDotRadius);
        dot->x = w / 2 - span / 2 + kDotSpacing * static_cast<double>(i);
        dot->y = kDotsTop;
        dot->name = "dot";
        block_.group->insert(dot);
        dots_.push_back(dot);
    }
    markDots();

    // The listener holds a bare `this`, so the carousel must stay alive, at the same address, for
    // as long as the pager can receive touches.
    pager_->addTouchListener([this](const platform::TouchEvent& e) { return onTouch(e); });
}

std::shared_ptr<platform::Image> PhotoCarousel::photoOn(std::size_t page) const {
    // Null for a page that does not exist or has no photo yet.
    if (page >= pages_.size() || pages_[page]->numChildren() == 0) return nullptr;
    return std::dynamic_pointer_cast<platform::Image>(pages_[page]->child(0));
}

bool PhotoCarousel::onTouch(const platform::TouchEvent& e) {
    platform::Stage& stage = ctx_.sys.stage;
    const double dx = e.x - e.xStart, dy = e.y - e.yStart;
    const bool moves = pages_.size() > 1;
    switch (e.phase) {
        case platform::TouchPhase::Began:
            stage.setFocus(pager_.get(), e.id);
            ctx_.sys.transitions.cancelAll(strip_.get());
            dragging_ = true;
            // The slide is stopped first, so this reads where the strip really is and takes the
            // nearest page: at x = -500 with a width of 320, 1.56 rounds to page 2. The max and
            // the next line keep the result within the pages when the strip was pulled past either
            // end.
            current_ = static_cast<std::size_t>(std::lround(std::max(0.0, -strip_->x) / width_));
            if (current_ >= pages_.size()) current_ = pages_.empty() ? 0 : pages_.size() - 1;
            break;
        case platform::TouchPhase::Moved:
            if (!dragging_) break;
            // Both limits must hold, so a drag that has gone far enough sideways stays with the
            // carousel. On a hand-over dragging_ is cleared and the strip sent back to its page,
            // and later moves of this touch are ignored.
            if (std::abs(dy) > kHandOffVertical && std::abs(dx) < kHandOffSideways) {
                dragging_ = false;
                showPage(current_);
                platform::handTouchToScroller(*pager_, e, {kHandOffVertical, platform::Axis::Vertical});
                break;
            }
            // The position is set from the page and the whole distance dragged, not added up move
            // by move, so no error builds up. A lone photo stays put but can still hand over a
            // vertical drag.
            if (moves) strip_->x = -width_ * static_cast<double>(current_) + dx;
            break;
        case platform::TouchPhase::Ended:
            stage.setFocus(nullptr, e.id);
            if (!dragging_) break;
            dragging_ = false;
            // A drag to the left, dx below zero, leads to the next page. Writing current_ + 1 <
            // size avoids subtracting from an unsigned size of 0. At either end, or after a short
            // drag, the strip returns to its page.
            if (dx < -kPageDrag && current_ + 1 < pages_.size()) {
                showPage(current_ + 1);
            } else if (dx > kPageDrag && current_ > 0) {
                showPage(current_ - 1);
            } else {
                showPage(current_);
            }
            break;
        case platform::TouchPhase::Cancelled:  // the page has taken the touch, and the focus
            dragging_ = false;
            break;
    }
    return true;
}

void PhotoCarousel::showPage(std::size_t page) {
    current_ = page;
    // Any slide under way is stopped first, or two transitions would move the same x. The dots
    // change as the new slide starts, not when it arrives.
    ctx_.sys.transitions.cancelAll(strip_.get());
    ctx_.sys.transitions.to(strip_, {.time = kPageTime, .x = -width_ * static_cast<double>(page)});
    markDots();
}

void PhotoCarousel::markDots() {
    for (std::size_t i = 0; i < dots_.size(); ++i)
        dots_[i]->setFillColor(i == current_ ? kDotCurrent : kDotOther);
}

}  // namespace shell
