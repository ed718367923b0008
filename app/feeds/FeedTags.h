#pragma once

// What the feed readers share to fill their records from an element tree: a table of tags and the
// text fields they set. The tree is read once, so texts are moved out of it.

#include <cstddef>
#include <string_view>
#include <utility>

#include "app/feeds/FeedStory.h"
#include "platform/data/Xml.h"

namespace app::feeds {

template <class T>
struct Tag {
    std::string_view name;
    FeedText T::*field;
};

// The element's text, taken out of the tree.
inline FeedText take(platform::XmlElement& e) {
    return std::move(e.value);
}

// Sets the field that the element's tag names (a later element of a tag replaces an earlier one);
// false when the table does not name the tag.
template <class T, std::size_t N>
bool setFrom(const Tag<T> (&tags)[N], platform::XmlElement& e, T& target) {
    for (const Tag<T>& t : tags) {
        if (e.name == t.name) {
            target.*(t.field) = take(e);
            return true;
        }
    }
    return false;
}

}  // namespace app::feeds
