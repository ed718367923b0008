#include "shell/lists/SubCategoryScreen.h"

namespace shell {

namespace {

FrameOptions subCategoryFrame(const char* categoryScene) {
    FrameOptions f = FrameOptions::menuScreen();
    f.back = BackArrow{categoryScene, 400};
    f.returnTo = categoryScene;
    return f;
}

}  // namespace

SubCategoryScreen::SubCategoryScreen(app::AppContext& ctx, const char* categoryScene)
    : ScreenFrame(ctx, subCategoryFrame(categoryScene)) {}

void SubCategoryScreen::didShow(const platform::Params&) {
    // Built from a character, not assigned from a literal: GCC 12 reports a false overlap there.
    ctx_.session.viacat = std::string(1, '0');
}

}  // namespace shell
