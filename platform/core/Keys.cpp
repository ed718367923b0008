/*
 * Registers key listeners under increasing ids and offers them events in that order.
 */
#include "platform/core/Keys.h"

#include <algorithm>

namespace platform {

ListenerId Keys::add(Listener fn) {
    ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
}

void Keys::remove(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

bool Keys::dispatch(const KeyEvent& event) {
    // The copy lets a listener add or remove others; one removed meanwhile is still asked.
    auto snapshot = listeners_;
    for (auto& e : snapshot) {
        if (e.fn(event)) return true;
    }
    return false;
}

}  // namespace platform
