/*
 * Looks up a file by name, an empty name counting as absent.
 */
#include "shell/kit/FileChecks.h"

namespace shell {

bool doesFileExist(const app::AppContext& ctx, std::string_view fileName, platform::Dir dir) {
    return !fileName.empty() && ctx.sys.files.exists(dir, fileName);
}

}  // namespace shell
