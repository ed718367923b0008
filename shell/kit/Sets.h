#pragma once

// A set of keys (membership only): the theme ids that the signed-in account follows.

#include <set>
#include <string>
#include <string_view>

namespace shell {

using KeySet = std::set<std::string>;  // the type of `userThemes`

inline void addToSet(KeySet& set, std::string_view key) {
    set.emplace(key);
}
inline void removeFromSet(KeySet& set, std::string_view key) {
    set.erase(std::string(key));
}
inline bool setContains(const KeySet& set, std::string_view key) {
    return set.count(std::string(key)) != 0;
}

}  // namespace shell
