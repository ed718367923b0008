#pragma once

#include <cstddef>
#include <string_view>

#include "app/glob.h"

namespace shell {

// Where an optional entry goes in the home tiles (kind "accueil", matched by `goto`) or in the
// side-menu list (any other kind, matched by `pageAdress`): next to the last entry whose target is
// `target`, before it with side "avant", after it with any other side. The result is a vector
// index, ready for `list.insert(list.begin() + index, entry)`: with "PAGE_Commerces" at positions
// 3 and 7 (indexes 2 and 6), "avant" gives 6 and "après" 7. When no entry has the target the new
// entry goes at the end of the list.
std::size_t lastbtnpos(const app::EditionSettings& glob, std::string_view kind, std::string_view target,
                       std::string_view side);

}  // namespace shell
