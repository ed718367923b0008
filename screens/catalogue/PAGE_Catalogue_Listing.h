#pragma once

// The products of one catalogue category or sub-category: nearest first under distance headings
// ("Distance"), or by price ascending ("Prix Cr.") or descending ("Prix Dec."). Each time it is
// built it asks `json_prod_multiV.php` for the category's products and stores them; once the reply
// (or a failure, which shows nothing) has come it builds the list from `myproduits`. A tab builds
// the list again from the table alone. A tap opens the product detail; the back button and the back
// key go where `viacat` says. Coming back from the detail shows the list as it was left.

#include <memory>

#include "app/AppContext.h"
#include "app/scene/CatalogueParams.h"
#include "platform/widget/TabBar.h"
#include "platform/widget/TableView.h"
#include "screens/catalogue/ProductListBuild.h"
#include "shell/lists/HeadedListScreen.h"

namespace screens::catalogue {

class PAGE_Catalogue_Listing : public shell::HeadedListScreen {
  public:
    explicit PAGE_Catalogue_Listing(app::AppContext& ctx);

    static constexpr double kTabBarHeight = 30;

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void drawRow(platform::Row& row, std::size_t index) override;
    void tapRow(std::size_t index) override;

    void buildList();
    void pressTab(ProductSort sort);

    app::ProductListParams params_;
    ProductList list_;
    double listTop_ = 0;
};

// Where the back button and the back key lead: the categories for `viacat` "1", the sub-categories
// for "0", the home screen otherwise.
const char* productListBack(const std::string& viacat);

}  // namespace screens::catalogue
