#pragma once

// A list reply whose items are arrays of mostly plain values (the deal and merchant lists), read as
// its text streams by: each item's values straight into a flat record, its texts moved out of the
// parser, never a document of the whole reply (an array or object inside an item is kept whole). It keeps
// every rule of CommList: not a JSON object, or an object with other members and no item key, is no list; the
// items are those of "comm1", "comm2", ... up to the first missing number (the last of two members of one
// name counts); text nested deeper than a document may be is refused.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.h"

namespace app {

struct FlatValue {
    enum class Kind { Text, Plain, Composite };
    Kind kind = Kind::Plain;
    std::string text;      // a Text
    platform::Json plain;  // a Plain value (a number, true, false or null), or the Composite itself
};

// One item: its values when it is an array; an item of another kind has none.
struct FlatItem {
    bool isArray = false;
    std::vector<FlatValue> values;

    // The value at a position (0-based), or null past the end.
    FlatValue* at(std::size_t i) { return i < values.size() ? &values[i] : nullptr; }
    const FlatValue* at(std::size_t i) const { return i < values.size() ? &values[i] : nullptr; }
};

// The text of a value as the stores keep it (platform::jsonText of the value); nullopt for an
// array or an object.
std::optional<std::string> plainText(const FlatValue& value);

// The items of a reply; nullopt when it is no list.
std::optional<std::vector<FlatItem>> readFlatList(std::string_view body);

// What takes the items as the reply is read: each item with its number ("comm<n>"), as soon as its
// text ends. The item is the reader's own, read again for the next one: `put` moves out of it what
// it keeps. A number may come again (the later item counts) and numbers may come in any order.
class FlatSink {
  public:
    virtual void put(int number, FlatItem& item) = 0;

  protected:
    ~FlatSink() = default;
};
// Reads the reply into the sink; false when it is no list (the sink may have taken items then).
bool readFlatItems(std::string_view body, FlatSink& sink);

// The items of a reply, each turned into a T by `convert(FlatItem&, T&)` as soon as it is read,
// into a T made for it where it stays: the items readFlatList gives, in its order, with no list of
// FlatItems held (a reply of thousands of items costs a record each, not a record and its values,
// and no record is moved as the list grows). `convert` must depend on its item alone.
template <class T, class Convert>
std::optional<std::deque<T>> readFlatList(std::string_view body, Convert convert) {
    class Slots final : public FlatSink {
      public:
        explicit Slots(Convert& convert) : convert_(convert) {}
        void put(int n, FlatItem& item) override {
            // Items come numbered from 1 upwards as a rule and go straight into their place;
            // others wait in the map.
            if (n >= 1 && static_cast<std::size_t>(n) <= dense_.size() + 1) {
                if (static_cast<std::size_t>(n) == dense_.size() + 1) {
                    convert_(item, dense_.emplace_back());
                } else {
                    dense_[static_cast<std::size_t>(n) - 1] = T{};
                    convert_(item, dense_[static_cast<std::size_t>(n) - 1]);
                }
                if (!sparse_.empty()) sparse_.erase(n);
            } else {
                T& into = sparse_[n];
                into = T{};
                convert_(item, into);
            }
        }
        // The items numbered 1, 2, ... up to the first missing number.
        std::deque<T> take() {
            std::deque<T> items = std::move(dense_);
            for (auto n = static_cast<int>(items.size()) + 1;; ++n) {
                auto it = sparse_.find(n);
                if (it == sparse_.end()) break;
                items.push_back(std::move(it->second));
            }
            return items;
        }

      private:
        Convert& convert_;
        std::deque<T> dense_;
        std::map<int, T> sparse_;
    };
    Slots slots(convert);
    if (!readFlatItems(body, slots)) return std::nullopt;
    return slots.take();
}

// An item of a decoded list, flat (its arrays and objects left unread).
FlatItem flatItem(const platform::Json& item);

}  // namespace app
