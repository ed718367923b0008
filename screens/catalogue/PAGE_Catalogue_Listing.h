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
#include "shell/frames/ScreenFrame.h"
#include "shell/lists/RowSpinners.h"

namespace screens::catalogue {

class PAGE_Catalogue_Listing : public shell::ScreenFrame {
  public:
    explicit PAGE_Catalogue_Listing(app::AppContext& ctx);

    static constexpr double kTabBarHeight = 30;

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;

    void buildList();
    void drawRow(platform::Row& row);
    void pressTab(ProductSort sort);

    std::shared_ptr<platform::Group> view_;
    std::shared_ptr<platform::TableView> table_;
    std::shared_ptr<platform::DisplayObject> empty_;
    app::ProductListParams params_;
    std::shared_ptr<app::GeoPoint> user_;
    ProductList list_;
    double listTop_ = 0;
    shell::RowSpinners spinners_;
};

// Where the back button and the back key lead: the categories for `viacat` "1", the sub-categories
// for "0", the home screen otherwise.
const char* productListBack(const std::string& viacat);

}  // namespace screens::catalogue
