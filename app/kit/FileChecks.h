#pragma once

#include <string_view>

#include "app/AppContext.h"
#include "platform/files/Files.h"

namespace app {

// Whether a file of that name exists in the directory (documents, temporary, caches or resources)
// and can be opened for reading. A missing file, a folder or a name that would leave the directory
// gives false; it never fails.
bool doesFileExist(const AppContext& ctx, std::string_view fileName, platform::Dir dir);

}  // namespace app
