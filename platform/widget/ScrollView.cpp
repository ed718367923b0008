/*
 * Adapts Scroller to freely inserted children. Insertion goes to the content group, and each
 * change that may alter the extent invalidates the measured size, which contentSize() then
 * supplies again from fixed sizes or from the children.
 */
#include "platform/widget/ScrollView.h"

#include <algorithm>

#include "platform/widget/Place.h"

namespace platform {

ScrollView::ScrollView(Platform& platform, ScrollViewOptions o)
    : Scroller(platform, Setup{o.width, o.height, !o.horizontalScrollDisabled, !o.verticalScrollDisabled,
                               o.backgroundColor, o.hideScrollBar, o.topPadding, o.bottomPadding, 0}),
      scrollWidth_(o.scrollWidth),
      scrollHeight_(o.scrollHeight) {
    // These base class members are set here because Setup does not carry them.
    friction = o.friction;
    isBounceEnabled = o.isBounceEnabled;
    listener = std::move(o.listener);
    widget_detail::placeCentred(*this, o.left, o.top, o.x, o.y, o.width, o.height);
}

std::shared_ptr<ScrollView> newScrollView(Platform& platform, ScrollViewOptions options) {
    return std::make_shared<ScrollView>(platform, std::move(options));
}

void ScrollView::insert(ObjectRef child) {
    content().insert(std::move(child));
    invalidateContentSize();
}

void ScrollView::insert(size_t index, ObjectRef child) {
    content().insert(index, std::move(child));
    invalidateContentSize();
}

void ScrollView::setScrollWidth(double w) {
    scrollWidth_ = w;
    invalidateContentSize();
}

void ScrollView::setScrollHeight(double h) {
    scrollHeight_ = h;
    invalidateContentSize();
}

Point ScrollView::contentSize() const {
    Point size{scrollWidth_, scrollHeight_};
    // Each axis is decided alone: a fixed width of 500 with height 0 and objects reaching down to
    // 900 gives 500 x 900. Objects lying wholly at negative coordinates add nothing.
    if (size.x <= 0 || size.y <= 0) {
        // The far edges of the inserted objects, in the content's own coordinates.
        Bounds b = Scroller::content().boundsIn(Affine{});
        if (size.x <= 0) size.x = b.isEmpty() ? 0 : std::max(0.0, b.xMax);
        if (size.y <= 0) size.y = b.isEmpty() ? 0 : std::max(0.0, b.yMax);
    }
    return size;
}

}  // namespace platform
