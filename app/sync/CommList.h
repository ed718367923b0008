#pragma once

// The list form of every reply of the app's request scripts: one JSON object whose items stand
// under "comm" followed by the item's number ("comm1", "comm2", ...). Items are read in number
// order up to the first missing number; keys after a gap are never read. Two scripts number from
// 0 instead of 1. One reader for the whole app: the content sync, the merchant screens, the
// search and the passes all go through it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.h"

namespace app {

class CommList {
  public:
    // The items of a decoded reply. A reply that is not a JSON object is no list at all (nullopt),
    // and neither is an object that holds other members but no item key ("comm" and digits): that
    // is the server's error object ({"erreur": ...}, {"error": "maintenance"}), a failed request
    // that must not empty a cache. The empty object, or an object whose first key is missing, is
    // an empty list.
    static std::optional<CommList> fromJson(const platform::Json& reply, int firstNumber = 1);
    // The same from the reply's text; text that is not JSON is no list.
    static std::optional<CommList> parse(std::string_view text, int firstNumber = 1);
    // The lists that number their items from 0 (deal and product categories).
    static std::optional<CommList> parseFrom0(std::string_view text) { return parse(text, 0); }

    // The key of item `number`: "comm" + number.
    static std::string key(int number);
    // Whether a member name is an item key: "comm" followed by decimal digits.
    static bool isItemKey(std::string_view name);

    const std::vector<platform::Json>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const platform::Json& operator[](std::size_t i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // The items themselves, for a reader that moves their texts out.
    std::vector<platform::Json> release() && { return std::move(items_); }

  private:
    std::vector<platform::Json> items_;
};

}  // namespace app
