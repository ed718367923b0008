#pragma once

// The sub-categories of one merchant category, from the tree in use (no request): the entry at
// `catrowid` when it carries `catnumber`, else the category found by its number (a home tile's
// position may be an older tree's), whose position it passes on. One row per sub-category, "1" to
// k, with its number of merchants, each opening the merchant list of that sub-category. A category
// without sub-categories, or one the tree lacks, shows the empty state.

#include <cstddef>
#include <string>

#include "app/EditionRecords.h"
#include "shell/lists/SubCategoryScreen.h"

namespace screens::merchants {

class PAGE_Commerces_SC : public shell::SubCategoryScreen {
  public:
    explicit PAGE_Commerces_SC(app::AppContext& ctx);

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;

    app::MerchantCategory category_;
    std::size_t position_ = 0;
    std::string catname_;
};

}  // namespace screens::merchants
