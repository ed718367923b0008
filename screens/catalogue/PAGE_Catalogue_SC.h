#pragma once

// The sub-categories of one product category, from the tree `catProd` the category screen left (no
// request): entries "2" to "k" of its SubCategoryMap, one row each with its number of products,
// each opening the product list of that sub-category. A category not in the tree, or one without
// sub-categories, shows no rows.

#include "shell/lists/SubCategoryScreen.h"

namespace screens::catalogue {

class PAGE_Catalogue_SC : public shell::SubCategoryScreen {
  public:
    explicit PAGE_Catalogue_SC(app::AppContext& ctx);

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
};

}  // namespace screens::catalogue
