#include "app/sync/FlatList.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "app/sync/CommList.h"
#include "app/sync/JsonScan.h"

namespace app {

using platform::Json;

namespace {

// The number n of an item key "comm<n>" as CommList::key writes it (no leading zero), or -1.
int itemNumber(std::string_view key) {
    if (!CommList::isItemKey(key)) return -1;
    const std::string_view digits = key.substr(4);
    if (digits.size() > 1 && digits[0] == '0') return -1;
    int n = -1;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return error == std::errc() && end == digits.data() + digits.size() ? n : -1;
}

// Values an item usually holds (a deal's 19), reserved at once; an item of a list whose items hold
// more (a merchant's 33) reserves as many as the one before it held.
constexpr std::size_t kUsualValues = 20;

// The parser's events, turned into items. Depth 1 is the members of the reply's object, depth 2 the
// values of an item; a value of an item that is an array or an object is built whole, as a
// document of its own (the few objects of a merchant).
class Reader {
  public:
    Reader(FlatSink& sink, FlatTexts texts) : inReply_(texts == FlatTexts::InReply), sink_(sink) {}

    bool isList() const { return sawObject_ && (members_ == 0 || sawItemKey_); }

    bool null() { return plain(Json(nullptr)); }
    bool boolean(bool v) { return plain(Json(v)); }
    bool number_integer(std::int64_t v) { return plain(Json(v)); }
    bool number_unsigned(std::uint64_t v) { return plain(Json(v)); }
    bool number_float(double v) { return plain(Json(v)); }
    // A string value: `inText` when `v` views the reply itself (see jsonscan::scan).
    bool text(std::string_view v, bool inText) {
        if (depth_ >= 3 && collecting_) return nested(Json(std::string(v)));
        if (depth_ == 2 && collecting_) {
            // Made where it stays: no value moved and left behind to destroy.
            FlatValue& value = current_.values.emplace_back();
            value.kind = FlatValue::Kind::Text;
            if (inReply_ && inText) {
                value.view = v;
                value.inReply = true;
            } else {
                value.text.assign(v);
            }
            return true;
        }
        return scalarAt1();
    }
    bool start_object() { return open(false); }
    bool end_object() { return close(); }
    bool start_array() { return open(true); }
    bool end_array() { return close(); }

    bool key(std::string& name) {
        if (depth_ >= 3 && collecting_) {
            nestKeys_.back() = std::move(name);
            return true;
        }
        if (depth_ != 1) return true;
        ++members_;
        number_ = itemNumber(name);
        if (CommList::isItemKey(name)) sawItemKey_ = true;
        return true;
    }

  private:
    // A scalar that is a member of the reply's object: an item that is not an array.
    bool scalarAt1() {
        if (depth_ == 0) return false;  // the reply is not an object
        if (depth_ == 1 && number_ >= 0) {
            FlatItem none;
            sink_.put(number_, none);
        }
        return true;
    }
    // A value inside an array or object of an item.
    bool nested(Json v) {
        Json& into = nest_.back();
        if (into.is_object()) {
            into[nestKeys_.back()] = std::move(v);
        } else {
            into.push_back(std::move(v));
        }
        return true;
    }
    bool plain(Json v) {
        if (depth_ >= 3 && collecting_) return nested(std::move(v));
        if (depth_ == 2 && collecting_) {
            current_.values.emplace_back().plain = std::move(v);
            return true;
        }
        return scalarAt1();
    }
    bool open(bool array) {
        if (depth_ == 0 && !array) sawObject_ = true;
        if (depth_ == 0 && array) return false;  // the reply is not an object
        if (++depth_ > platform::kMaxJsonDepth) return false;
        if (depth_ == 2) {
            // A member's value: an item when its key is one, collected when it is an array.
            collecting_ = array && number_ >= 0;
            // The item read before is given away: its values go, their room stays for this one.
            current_.values.clear();
            current_.isArray = array;
            if (collecting_) current_.values.reserve(std::max(kUsualValues, lastSize_));
        } else if (depth_ >= 3 && collecting_) {
            nest_.push_back(array ? Json::array() : Json::object());
            nestKeys_.emplace_back();
        }
        return true;
    }
    bool close() {
        if (depth_ >= 3 && collecting_) {
            Json done = std::move(nest_.back());
            nest_.pop_back();
            nestKeys_.pop_back();
            --depth_;
            if (!nest_.empty()) return nested(std::move(done));
            FlatValue value;
            value.kind = FlatValue::Kind::Composite;
            value.plain = std::move(done);
            current_.values.push_back(std::move(value));
            return true;
        }
        if (depth_ == 2 && collecting_) lastSize_ = current_.values.size();
        if (depth_ == 2 && number_ >= 0) sink_.put(number_, current_);
        if (depth_ == 2) collecting_ = false;
        --depth_;
        return true;
    }

    bool inReply_;  // texts without an escape are viewed in the reply
    int depth_ = 0;
    int number_ = -1;  // the item number of the member being read, or -1
    bool collecting_ = false;
    bool sawObject_ = false, sawItemKey_ = false;
    std::size_t members_ = 0;
    std::size_t lastSize_ = 0;  // the values of the item read last
    FlatSink& sink_;
    FlatItem current_;
    std::vector<Json> nest_;  // the arrays and objects open inside a value of the item
    std::vector<std::string> nestKeys_;
};

}  // namespace

std::optional<std::string> plainText(const FlatValue& value) {
    switch (value.kind) {
        case FlatValue::Kind::Text:
            return std::string(value.textView());
        case FlatValue::Kind::Plain:
            return platform::jsonText(value.plain);
        case FlatValue::Kind::Composite:
            break;
    }
    return std::nullopt;
}

bool readFlatItems(std::string_view body, FlatSink& sink, FlatTexts texts) {
    Reader reader(sink, texts);
    bool parsed = false;
    try {
        parsed = jsonscan::scan(body, reader);
    } catch (const std::exception&) {
        parsed = false;
    }
    return parsed && reader.isList();
}

std::optional<std::vector<FlatItem>> readFlatList(std::string_view body) {
    auto items = readFlatList<FlatItem>(body, [](FlatItem& item, FlatItem& into) { into = std::move(item); });
    if (!items) return std::nullopt;
    std::vector<FlatItem> out;
    out.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) out.push_back(std::move((*items)[i]));
    return out;
}

FlatItem flatItem(const Json& item) {
    FlatItem flat;
    if (!item.is_array()) return flat;
    flat.isArray = true;
    flat.values.reserve(item.size());
    for (const Json& v : item) {
        FlatValue value;
        if (v.is_string()) {
            value.kind = FlatValue::Kind::Text;
            value.text = v.get_ref<const std::string&>();
        } else if (v.is_array() || v.is_object()) {
            value.kind = FlatValue::Kind::Composite;
            value.plain = v;
        } else {
            value.plain = v;
        }
        flat.values.push_back(std::move(value));
    }
    return flat;
}

}  // namespace app
