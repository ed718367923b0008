#pragma once

// The sections of the merchant page, each drawn by a small class into a container the page gives
// it, at the page's content width. A section reports its height (0 while it shows nothing) through
// a callback whenever it changes, from 0 as it is built, so that the page stacks its sections 10 points
// apart (a section that draws nothing stays at 0 and reports nothing); a section that opens another screen
// asks the page to, by scene name and parameters.

#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/scene/Scene.h"

namespace screens::merchants {

// A screen a section asks to open, and the analytics item of the tap ("select_content" of the
// page's buttons).
struct OpenRequest {
    std::string scene;
    platform::Params params;
    std::string analyticsItem;
};
using OpenScene = std::function<void(const OpenRequest&)>;
using HeightChanged = std::function<void(double height)>;

inline constexpr double kSectionGap = 10;
inline constexpr double kSectionBar = 20;

class PageSection {
  public:
    // Inserts the section's group into `into`; the page sets the group's y.
    PageSection(platform::Group& into, double width, HeightChanged changed);
    virtual ~PageSection();
    PageSection(const PageSection&) = delete;
    PageSection& operator=(const PageSection&) = delete;

    double height() const { return height_; }
    platform::Group& group() const { return *group_; }

  protected:
    // Reports the height when it changed.
    void setHeight(double height);

    double width_;
    std::shared_ptr<platform::Group> group_;

  private:
    double height_ = 0;
    HeightChanged changed_;
};

}  // namespace screens::merchants
