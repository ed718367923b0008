#pragma once

// The getting-around page: the ways of getting around the town as a scrolling column of coloured
// tiles, one per entry of the edition's table (`yallerTiles`), 150 points high each. A tile opens a
// page of the app's resources or of the web in the web page overlays, calls a number, or opens
// another app (its store page after asking, when the system cannot open it). A finger that moves
// more than 5 points up or down scrolls the column instead. A menu screen with the back arrow home.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/display/Shapes.h"
#include "platform/widget/ScrollView.h"
#include "shell/frames/ScreenFrame.h"

namespace screens::town {

class PAGE_YAller : public shell::ScreenFrame {
  public:
    explicit PAGE_YAller(app::AppContext& ctx);

    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scroll_; }
    const std::vector<std::shared_ptr<platform::Rect>>& tiles() const { return tiles_; }

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void drawTile(std::size_t index);
    void release(std::size_t index);

    std::shared_ptr<platform::ScrollView> scroll_;
    std::vector<std::shared_ptr<platform::Rect>> tiles_;
};

}  // namespace screens::town
