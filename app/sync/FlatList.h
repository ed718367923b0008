#pragma once

// A list reply whose items are arrays of mostly plain values (the deal and merchant lists), read as
// its text streams by: each item's values straight into a flat record, its texts moved out of the
// parser, never a document of the whole reply (an array or object inside an item is kept whole). It keeps
// every rule of CommList: not a JSON object, or an object with other members and no item key, is no list; the
// items are those of "comm1", "comm2", ... up to the first missing number (the last of two members of one
// name counts); text nested deeper than a document may be is refused.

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

// An item of a decoded list, flat (its arrays and objects left unread).
FlatItem flatItem(const platform::Json& item);

}  // namespace app
