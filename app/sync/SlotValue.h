#pragma once

#include <map>
#include <string>

namespace app {

// The value of a per-slot table of the settings ("" for a slot the table does not hold).
inline std::string slotValue(const std::map<std::string, std::string>& table, const std::string& slot) {
    auto it = table.find(slot);
    return it == table.end() ? std::string() : it->second;
}

}  // namespace app
