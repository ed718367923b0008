#pragma once

// The frame of a sub-category screen (deals, merchants, products): a menu screen whose back arrow
// (400 ms) and back key lead to the category screen it was opened from, and whose completed show
// sets `viacat` "0", so that the list it opens leads back to it. The screen says what its header
// writes and draws its bar and rows (a CategoryTable, or the empty state).

#include "app/AppContext.h"
#include "shell/frames/ScreenFrame.h"

namespace shell {

class SubCategoryScreen : public ScreenFrame {
  protected:
    SubCategoryScreen(app::AppContext& ctx, const char* categoryScene);

    void didShow(const platform::Params& params) final;
};

}  // namespace shell
