/*
 * Looks up a pass item by its code, scanning from either end; the pointer returned refers into the
 * caller's vector and lasts only as long as that element.
 */
#include "app/feeds/CongressEvent.h"

namespace app {

const CongressEvent* firstWithCode(const std::vector<CongressEvent>& items, std::string_view code) {
    for (const CongressEvent& e : items)
        if (e.code == code) return &e;
    return nullptr;
}

const CongressEvent* lastWithCode(const std::vector<CongressEvent>& items, std::string_view code) {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->code == code) return &*it;
    return nullptr;
}

}  // namespace app
