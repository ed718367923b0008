#pragma once

// The deal categories of a slot: asks the server for the tree each time it is built, replaces
// `catBp` with it and lists the categories with their number of deals. A category with one
// sub-category opens the deal list of the whole category, any other the sub-category screen. A
// failed request leaves the header alone, with no rows and no alert.

#include <memory>

#include "platform/widget/TableView.h"
#include "shell/frames/ScreenFrame.h"

namespace screens::deals {

class PAGE_BonsPlans_C : public shell::ScreenFrame {
  public:
    explicit PAGE_BonsPlans_C(app::AppContext& ctx);

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void drawTree(platform::Group& view);

    double listTop_ = 0;
};

// The small bar under a category screen's header with its text upper-cased; returns its bottom.
double drawCategoryBar(app::AppContext& ctx, platform::Group& view, double top, const char* text);

}  // namespace screens::deals
