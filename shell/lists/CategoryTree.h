#pragma once

// A category tree held in memory (the deal tree `catBp`, the product tree `catProd`): one entry per
// CategoryArray item of a reply numbered from 0, read up to the first gap, in reply order. An entry
// is {id (its index from 0), catnumber, nom (cleaned, upper-cased, cut at 40 bytes), sscat (the
// SubCategoryMap as received), nbcomm}; an item that does not read as a CategoryArray is left out.

#include <optional>
#include <string>
#include <string_view>

#include "platform/data/Json.h"

namespace shell {

// The tree of a reply; none when the reply is no list (not JSON, not an object, the server's error
// object): the tree held then stays as it was.
std::optional<platform::Json> readCategoryTree(std::string_view body);

// The SubCategoryMap of an entry (an empty object when it has none).
const platform::Json& subCategoryMap(const platform::Json& category);
// Member `member` ("sscatnom", "sscatid", "sscatnbc") of entry `i` ("1".."k") of that map, as text
// ("" when absent).
std::string subCategoryEntry(const platform::Json& category, const char* member, int i);
// Whether entry `i` of `sscatnom` is there.
bool hasSubCategoryEntry(const platform::Json& category, int i);

}  // namespace shell
