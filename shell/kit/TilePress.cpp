#include "shell/kit/TilePress.h"

#include "platform/widget/Scroller.h"

namespace shell {

bool pressTile(platform::Stage& stage, platform::DisplayObject& tile, const platform::TouchEvent& e,
               double handOver, const std::function<void()>& release) {
    switch (e.phase) {
        case platform::TouchPhase::Began:
            stage.setFocus(&tile, e.id);
            break;
        case platform::TouchPhase::Moved:
            // A vertical drag scrolls; a sideways one stays with the tile.
            platform::handTouchToScroller(tile, e, platform::HandOver{handOver, platform::Axis::Vertical});
            break;
        case platform::TouchPhase::Ended:
            stage.setFocus(nullptr, e.id);
            if (release) release();
            break;
        case platform::TouchPhase::Cancelled:
            break;
    }
    return true;
}

}  // namespace shell
