/*
 * Finds a screen's row by exact name, the first match winning.
 */
#include "app/scene/ScreenTable.h"

namespace app {

const ScreenRow* ScreenTable::find(std::string_view name) const {
    for (const ScreenRow& row : rows_)
        if (name == row.name) return &row;
    return nullptr;
}

}  // namespace app
