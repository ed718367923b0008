#pragma once

// The unread badge of a deal or news slot, as the side menu and the home screen draw it: a group
// (the coloured circle and the count) and its count text. Each owner keeps its own badges, by slot,
// and redraws them when the slot table announces that counts changed (ContentSlots).

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Text.h"

namespace shell {

struct UnreadBadge {
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Text> text;

    // Shows the count, or hides the badge at 0; a badge whose row or tile is gone is left alone.
    void show(int count) const {
        if (!group || group->isRemoved()) return;
        group->isVisible = count > 0;
        if (text && count > 0) text->setText(std::to_string(count));
    }
};

}  // namespace shell
