/*
 * Makes a slot's badge visible and writes the count as its text, finding both under the same slot
 * number in two separate maps.
 */
#include "app/sync/Badges.h"

namespace app {

void showBadgeCount(const std::map<std::string, platform::ObjectRef>& badges,
                    const std::map<std::string, std::shared_ptr<platform::Text>>& texts,
                    const std::string& number, int count) {
    if (count <= 0) return;
    auto badge = badges.find(number);
    if (badge == badges.end() || !badge->second || badge->second->isRemoved()) return;
    badge->second->isVisible = true;
    auto text = texts.find(number);
    // A badge without a text entry is still shown.
    if (text != texts.end() && text->second) text->second->setText(std::to_string(count));
}

}  // namespace app
