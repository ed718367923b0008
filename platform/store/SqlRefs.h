#pragma once

#include <vector>

#include "platform/store/DbTypes.h"

namespace platform {

// The references to the values of a row (which must outlive them), to bind them without a copy.
std::vector<SqlRef> sqlRefs(const std::vector<SqlValue>& values);

}  // namespace platform
