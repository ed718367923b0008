#include "shell/kit/Scenes.h"

namespace shell {

// Walks the screen table and recycles the marked scenes, sparing the one on display, whose name is
// read once beforehand.
void purgeUnusedScenes(app::AppContext& ctx) {
    auto& scenes = ctx.sys.scenes;
    const std::string current = scenes.currentSceneName();
    for (const app::ScreenRow& row : ctx.screenTable.rows()) {
        if (!row.purged || row.name == current) continue;
        scenes.removeScene(row.name, /*recycle=*/true);
    }
}

}  // namespace shell
