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
    if (!doc.ok) return std::nullopt;
    return fromJson(doc.value, firstNumber);
}

}  // namespace app
