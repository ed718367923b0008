#pragma once

#include <memory>
#include <optional>

#include "platform/widget/Scroller.h"

namespace platform {

struct ScrollViewOptions {
    std::optional<double> left, top;  // the top-left corner; else x, y is the centre
    double x = 0, y = 0;
    double width = 320, height = 480;
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    std::optional<Color> backgroundColor = Color{1, 1, 1, 1};  // nullopt: transparent
    bool hideScrollBar = false;
    double topPadding = 0, bottomPadding = 0;
    bool isBounceEnabled = true;
    double friction = 0.972;
    // The size of what scrolls; 0 measures the inserted objects.
    double scrollWidth = 0, scrollHeight = 0;
    std::function<void(const TouchEvent&)> listener;
};

// A scrolling area for free content, vertical, horizontal or both. Objects inserted with insert()
// go into the scrolled content, whose origin is the view's top-left corner (below the top
// padding). It nests: a single-axis view inside another hands a drag across its axis to the
// other, and controls inside it hand their touch over with takeFocus().
class ScrollView : public Scroller {
  public:
    ScrollView(Platform& platform, ScrollViewOptions options);

    // Into the scrolled content (hides Group::insert, which would put it above the content).
    void insert(ObjectRef child);
    void insert(size_t index, ObjectRef child);
    Group& content() { return Scroller::content(); }

    void setScrollWidth(double w);
    void setScrollHeight(double h);
    // Measures the content again after its objects moved or changed size.
    void updateScrollSize() { invalidateContentSize(); }

  protected:
    Point contentSize() const override;

  private:
    double scrollWidth_, scrollHeight_;
};

std::shared_ptr<ScrollView> newScrollView(Platform& platform, ScrollViewOptions options);

}  // namespace platform
