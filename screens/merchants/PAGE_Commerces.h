#pragma once

// The merchant categories, the entry of the merchants directory: a banner with the town's merchant
// count, then one row per category of the tree in use with its sub-categories and its number of
// merchants. The tree is `cat` (content sync's), or in open-now mode `catOpen`, which the screen
// empties and refills from its own request each time it is built; a failed open-now request leaves
// the header and its bar alone, with no rows and no alert. A category with exactly one
// sub-category opens the merchant list of the whole category, any other the sub-category screen.

#include <memory>
#include <vector>

#include "app/EditionRecords.h"
#include "platform/widget/TableView.h"
#include "shell/frames/ScreenFrame.h"

namespace screens::merchants {

class PAGE_Commerces : public shell::ScreenFrame {
  public:
    explicit PAGE_Commerces(app::AppContext& ctx);

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void drawTree(platform::Group& view, std::vector<app::MerchantCategory> tree);

    bool openNow_ = false;
    double listTop_ = 0;
    std::vector<app::MerchantCategory> tree_;  // the tree the rows show
};

}  // namespace screens::merchants
