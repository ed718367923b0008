// The CommList reader. Each input is any text, read as a list from 1 and from 0: text that is not
// a JSON object is no list; an object holding no item key but other keys (a server's error
// object) is no list either, while the empty object is the empty list; a list holds exactly the
// members "comm" + n for n from its first number up to the first one missing, in that order, and
// reading the text or the decoded object gives the same list.

#include <cstdint>

#include "app/sync/CommList.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using platform::Json;

bool isItemKey(const std::string& key) {
    if (key.size() <= 4 || key.compare(0, 4, "comm") != 0) return false;
    for (std::size_t i = 4; i < key.size(); ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return true;
}

void checkList(std::string_view text, const platform::JsonResult& doc, int first) {
    const auto list = app::CommList::parse(text, first);
    if (!doc.ok || !doc.value.is_object()) {
        fuzz::check(!list, "text that is no JSON object is no list");
        return;
    }
    bool anyItemKey = false;
    for (auto it = doc.value.begin(); it != doc.value.end(); ++it)
        anyItemKey = anyItemKey || isItemKey(it.key());
    if (!anyItemKey && !doc.value.empty()) {
        fuzz::check(!list, "an object without item keys is a failed request");
        fuzz::check(!app::CommList::fromJson(doc.value, first), "the decoded object is refused alike");
        return;
    }
    fuzz::check(list.has_value(), "an object with item keys is a list");
    std::size_t n = 0;
    for (int number = first;; ++number, ++n) {
        const Json* item = platform::jsonAt(doc.value, app::CommList::key(number));
        if (!item) break;
        fuzz::check(n < list->size() && (*list)[n] == *item, "the items are the members in number order");
    }
    fuzz::check(list->size() == n, "the list stops at the first missing number");
    const auto decoded = app::CommList::fromJson(doc.value, first);
    fuzz::check(decoded && decoded->items() == list->items(),
                "the text and the decoded object give one list");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::text(data, size);
    const platform::JsonResult doc = platform::parseJson(text);
    checkList(text, doc, 1);
    checkList(text, doc, 0);
    return 0;
}
