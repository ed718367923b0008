#include "app/sync/CommList.h"

namespace app {

std::string CommList::key(int number) {
    return "comm" + std::to_string(number);
}

std::optional<CommList> CommList::fromJson(const platform::Json& reply, int firstNumber) {
    if (!reply.is_object()) return std::nullopt;
    CommList list;
    for (int n = firstNumber;; ++n) {
        const platform::Json* item = platform::jsonAt(reply, key(n));
        if (!item) break;
        list.items_.push_back(*item);
    }
    return list;
}

std::optional<CommList> CommList::parse(std::string_view text, int firstNumber) {
    platform::JsonResult doc = platform::parseJson(text);
    if (!doc.ok || !doc.value.is_object()) return std::nullopt;
    // The document is ours: its items are moved out rather than copied.
    CommList list;
    for (int n = firstNumber;; ++n) {
        auto it = doc.value.find(key(n));
        if (it == doc.value.end()) break;
        list.items_.push_back(std::move(*it));
    }
    return list;
}

}  // namespace app
