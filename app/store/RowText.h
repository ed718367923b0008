#pragma once

// Reading a result row of the stores as text.

#include <string>

#include "platform/store/DbTypes.h"

namespace app {

// A column's text in a row; "" when the row lacks it (a NULL column, or none of that name).
inline std::string columnText(const platform::DbRow& row, const std::string& column) {
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

}  // namespace app
