#pragma once

// The sub-categories of one deal category, from the tree `catBp` the category screen left (no
// request): one row per sub-category with its number of deals, each opening the deal list of that
// sub-category. A category without sub-categories, or one no longer in the tree, shows the empty
// state.

#include "shell/lists/SubCategoryScreen.h"

namespace screens::deals {

class PAGE_BonsPlans_SC : public shell::SubCategoryScreen {
  public:
    explicit PAGE_BonsPlans_SC(app::AppContext& ctx);

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
};

}  // namespace screens::deals
