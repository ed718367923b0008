#pragma once

// `slideView`: a full-screen modal overlay showing photos of the temporary directory one at a time,
// with a counter ("2 sur 7"), a close button and horizontal swiping from photo to photo.
// Parameters: `images`, the file names relative to the temporary directory in display order, and
// `start`, the position (from 1) of the first photo shown, 1 when absent.

#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/scene/Scene.h"

namespace shell {

class slideView : public platform::Scene {
  public:
    explicit slideView(app::AppContext& ctx) : ctx_(ctx) {}

    void create(platform::Group& view, const platform::Params& params) override;
    void show(platform::ScenePhase phase, const platform::Params& params) override;
    void hide(platform::ScenePhase phase) override;

    // The photos that could be loaded, in display order, and the position of the one shown (from 1;
    // 0 when there is none).
    const std::vector<std::shared_ptr<platform::Image>>& photos() const { return photos_; }
    int current() const { return current_; }

  private:
    bool onTouch(const platform::TouchEvent& e);
    void slide(const std::shared_ptr<platform::Image>& photo, double x);
    void next();
    void previous();
    void snapBack();
    void updateCounter();
    platform::Image* photo(int position) const;  // from 1; null outside the list

    app::AppContext& ctx_;
    std::vector<std::shared_ptr<platform::Image>> photos_;
    std::shared_ptr<platform::Rect> cover_;
    std::shared_ptr<platform::Text> counter_;
    int current_ = 0;
    double startX_ = 0, lastX_ = 0;
    bool tracking_ = false;
};

}  // namespace shell
