#pragma once

// Encodings of the content server's wire forms: form bodies and queries, the apostrophe marker, CommList
// replies, Base64, HTML escaping and the blank-separated dates.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "demo/DemoServer.h"

namespace demo {

using Json = nlohmann::ordered_json;

// Splits "a=1&b=2" into decoded pairs the way the server's scripting language does: each pair cut
// at its first "=", "+" a blank (unless told otherwise), "%XX" a byte, empty pairs (a leading "&")
// are skipped.
Fields parseFormText(std::string_view text, bool plusIsSpace = true);
std::string percentDecode(std::string_view text, bool plusIsSpace);
std::optional<std::string> findField(const Fields& fields, std::string_view key);

// A server text in its wire form: every apostrophe written as "@$@".
std::string wireText(std::string_view text);

// A reply of the request folder: items under "comm" + number, from `first` on.
class CommList {
  public:
    explicit CommList(int first = 1) : next_(first) {}
    void add(Json item) { body_["comm" + std::to_string(next_++)] = std::move(item); }
    bool empty() const { return body_.empty(); }
    const Json& json() const { return body_; }

  private:
    int next_;
    Json body_ = Json::object();
};

std::string base64Encode(std::string_view bytes);
// Standard alphabet with padding; nullopt for any other character.
std::optional<std::string> base64Decode(std::string_view text);

std::string htmlEscape(std::string_view text);

// Lower-case ASCII and Latin-1 letters without their accents, for searching.
std::string foldForSearch(std::string_view text);

// A calendar day in the process's local time zone.
struct Day {
    int year = 1970, month = 1, day = 1;
    friend bool operator==(const Day&, const Day&) = default;
};

// Local time of an instant, and the day n days after a given one.
struct LocalNow {
    Day today;
    int weekday = 0;  // 0 = Sunday
    int minutes = 0;  // since midnight
};
LocalNow localNow(int64_t epochSeconds);
Day addDays(Day day, int days);
int weekdayOf(Day day);

// "05 03 2021": day, month and year separated by single blanks.
std::string blankDate(Day day);
// "05/03/2021".
std::string slashDate(Day day);

}  // namespace demo
