#pragma once

// The product categories of the chosen town: asks `json_cat_prod_multiV.php` as it is built,
// replaces `catProd` with the reply and lists the categories with their number of products and
// the names of their sub-categories. A category with one entry opens its product list at once, any
// other the sub-category screen. The screen is kept when left and shows again as it was; a failed
// or unreadable request shows nothing (no rows, no message) and is asked again at the next showing.
// A reply without categories shows the empty state, with the city choice in a multi-town edition.

#include <memory>

#include "platform/widget/TableView.h"
#include "shell/frames/ScreenFrame.h"

namespace screens::catalogue {

class PAGE_Catalogue_C : public shell::ScreenFrame {
  public:
    explicit PAGE_Catalogue_C(app::AppContext& ctx);

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void requestTree();
    void drawTree();

    std::shared_ptr<platform::Group> view_;
    std::shared_ptr<platform::DisplayObject> shown_;  // the table or the empty state
    double listTop_ = 0;
    bool askAgain_ = false;
};

// The small bar under a catalogue screen's header on the dark shade of the catalogue's colour, its
// text upper-cased; returns its bottom.
double drawCatalogueBar(app::AppContext& ctx, platform::Group& view, double top, const char* text);

}  // namespace screens::catalogue
