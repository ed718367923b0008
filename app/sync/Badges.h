#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Text.h"

namespace app {

// Shows a slot's badge with its count when the count is above 0 and the badge has been drawn
// (menu rows make their badges as they are drawn; an undrawn row shows the count when it is).
void showBadgeCount(const std::map<std::string, platform::ObjectRef>& badges,
                    const std::map<std::string, std::shared_ptr<platform::Text>>& texts,
                    const std::string& number, int count);

}  // namespace app
