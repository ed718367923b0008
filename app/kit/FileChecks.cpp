/*
 * Answers whether a named file exists, refusing an empty name first.
 */
#include "app/kit/FileChecks.h"

namespace app {

bool doesFileExist(const AppContext& ctx, std::string_view fileName, platform::Dir dir) {
    return !fileName.empty() && ctx.sys.files.exists(dir, fileName);
}

}  // namespace app
