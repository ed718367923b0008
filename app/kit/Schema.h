#pragma once

#include <string_view>

#include "platform/store/Database.h"

namespace app {

// Whether the table has a column of exactly that name (case-sensitive). Callers check it before
// adding a column to an older local table. A table that does not exist, or a name that is not a
// plain SQL identifier, gives false.
bool dbColumnExists(platform::Database& db, std::string_view table, std::string_view column);

}  // namespace app
