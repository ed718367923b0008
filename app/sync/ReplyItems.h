#pragma once

// The items of a list reply as a store takes them: every item that reads, in list order, and of the
// others only their key where it reads, so that the stored rows of an unreadable item are kept as
// they were (a store never purges a row because its new version did not read).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/store/Table.h"
#include "app/sync/CommList.h"

namespace app {

template <class Record>
struct ReplyItems {
    std::vector<Record> items;   // the items that read, in list order
    KeySet unreadableKeys;       // the keys of those that did not, where the key reads
    std::size_t unreadable = 0;  // how many items did not read
};

// Reads each item of a range of items (a CommList, or items the caller owns, which `read` may move
// texts out of as long as `key` still reads the item it left).
template <class Record, class Items, class Read, class Key>
ReplyItems<Record> readEachItem(Items& items, const Read& read, const Key& key) {
    ReplyItems<Record> out;
    out.items.reserve(items.size());
    for (auto& item : items) {
        if (auto record = read(item)) {
            out.items.push_back(std::move(*record));
            continue;
        }
        ++out.unreadable;
        if (auto k = key(item)) out.unreadableKeys.insert(std::move(*k));
    }
    return out;
}

// Reads each item of a list with `read` (an item to optional<Record>); of an item that does not
// read, `key` (an item to optional<std::string>) gives the key to keep.
template <class Record, class Read, class Key>
ReplyItems<Record> readReplyItems(const CommList& list, const Read& read, const Key& key) {
    return readEachItem<Record>(list, read, key);
}

// The same from the reply's text: nullopt when it is no list at all (see CommList). The items are
// the reader's own: `read` may take a `platform::Json&` and move texts out of it, as long as `key`
// still reads the item it left.
template <class Record, class Read, class Key>
std::optional<ReplyItems<Record>> readReplyItems(std::string_view body, const Read& read, const Key& key) {
    auto list = CommList::parse(body);
    if (!list) return std::nullopt;
    std::vector<platform::Json> items = std::move(*list).release();
    return readEachItem<Record>(items, read, key);
}

}  // namespace app
