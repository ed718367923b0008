#pragma once

// A list reply whose items are arrays of mostly plain values (the deal and merchant lists), read as
// its text streams by: each item's values straight into a flat record, its texts moved out of the
// parser, never a document of the whole reply (an array or object inside an item is kept whole). It keeps
// every rule of CommList: not a JSON object, or an object with other members and no item key, is no list; the
// items are those of "comm1", "comm2", ... up to the first missing number (the last of two members of one
// name counts); text nested deeper than a document may be is refused.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/Json.h"

namespace app {

struct FlatValue {
    enum class Kind { Text, Plain, Composite };
    Kind kind = Kind::Plain;
    std::string text;       // a Text, decoded (unless it is `inReply`)
    std::string_view view;  // a Text read with FlatTexts::InReply that held no escape: its bytes in the reply
    bool inReply = false;   // whether the Text is `view` rather than `text`
    platform::Json plain;   // a Plain value (a number, true, false or null), or the Composite itself

    // A Text's text, wherever it is.
    std::string_view textView() const { return inReply ? view : std::string_view(text); }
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
// Where the texts of the items are: each decoded into its FlatValue::text (Owned), or, for a
// text with no escape, left in the reply and viewed there (InReply: the reply's text must then
// outlive every use of the items' views; a text with an escape is decoded into `text` all the same).
enum class FlatTexts { Owned, InReply };
// Reads the reply into the sink; false when it is no list (the sink may have taken items then).
bool readFlatItems(std::string_view body, FlatSink& sink, FlatTexts texts = FlatTexts::Owned);

// What readFlatList<T> gives: the records made as the items were read, where they stay, and the
// items of the list among them in their order.
template <class T>
struct FlatRecords {
    std::deque<T> made;              // one per number read (a number read again has its later item)
    std::vector<std::size_t> order;  // the places in `made` of the items numbered 1, 2, ...

    std::size_t size() const { return order.size(); }
    T& operator[](std::size_t i) { return made[order[i]]; }
};

// The items of a reply, each turned into a T by `convert(FlatItem&, T&)` as soon as it is read,
// into a T made for it: the items readFlatList gives, in its order, with no list of FlatItems held
// (a reply of thousands of items costs a record each, not a record and its values) and no record
// moved, whatever order the numbers come in. `convert` must depend on its item alone.
template <class T, class Convert>
std::optional<FlatRecords<T>> readFlatList(std::string_view body, Convert convert,
                                           FlatTexts texts = FlatTexts::Owned) {
    class Slots final : public FlatSink {
      public:
        Slots(Convert& convert, FlatRecords<T>& out) : convert_(convert), out_(out) {}
        void put(int n, FlatItem& item) override {
            auto [at, fresh] = placeOf_.try_emplace(n, out_.made.size());
            T* into = nullptr;
            if (fresh) {
                into = &out_.made.emplace_back();
            } else {
                into = &out_.made[at->second];
                *into = T{};
            }
            convert_(item, *into);
        }
        // The items numbered 1, 2, ... up to the first missing number.
        void order() {
            for (int n = 1;; ++n) {
                auto at = placeOf_.find(n);
                if (at == placeOf_.end()) break;
                out_.order.push_back(at->second);
            }
        }

      private:
        Convert& convert_;
        FlatRecords<T>& out_;
        std::unordered_map<int, std::size_t> placeOf_;
    };
    FlatRecords<T> out;
    Slots slots(convert, out);
    if (!readFlatItems(body, slots, texts)) return std::nullopt;
    slots.order();
    return out;
}

// An item of a decoded list, flat (its arrays and objects left unread).
FlatItem flatItem(const platform::Json& item);

}  // namespace app
