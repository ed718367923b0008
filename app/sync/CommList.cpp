#include "app/sync/CommList.h"

namespace app {

std::string CommList::key(int number) {
    return "comm" + std::to_string(number);
}

bool CommList::isItemKey(std::string_view name) {
    if (name.size() <= 4 || !name.starts_with("comm")) return false;
    for (char c : name.substr(4))
        if (c < '0' || c > '9') return false;
    return true;
}

namespace {

// An object of a list reply: the empty object, or one that holds at least one item key.
bool isListObject(const platform::Json& reply) {
    if (!reply.is_object()) return false;
    if (reply.empty()) return true;
    for (auto it = reply.begin(); it != reply.end(); ++it)
        if (CommList::isItemKey(it.key())) return true;
    return false;
}

}  // namespace

std::optional<CommList> CommList::fromJson(const platform::Json& reply, int firstNumber) {
    if (!isListObject(reply)) return std::nullopt;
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
    if (!doc.ok || !isListObject(doc.value)) return std::nullopt;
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
