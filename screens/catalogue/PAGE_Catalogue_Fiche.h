#pragma once

// The product page: one product of the catalogue and its merchant. Every opening builds it anew
// (its openers remove it first) and refreshes both before anything is drawn:
//
//   1. the product, by the one-product form of `json_prod_multiV.php` ("comm1" upserted into
//      `myproduits`); a failed request or an answer that is no list shows the offline alert and the
//      cached row serves; the header's title becomes the name cut at 20 bytes ("-" without a row);
//   2. then its merchant, by `json.php` (app/merchants/MerchantLookup.h: the cache refilled with
//      "comm1" alone), read back by the `asnumber` the page was opened with, never the product row's;
//      a failure shows the alert again and the cache serves as it was;
//   3. with both known, the body: the promoted deal marked read, the band bar, then a page without
//      bounce holding in order the photo carousel, the title and price, the ordering block's place
//      (the ordering block when the product has one, else empty and of height 0; the blocks under it
//      follow each change of its height), "DESCRIPTION DU PRODUIT/SERVICE", the merchant
//      and its address sliding in, the action bar; then the share texts and the sharing panel, which
//      the share button waits for. Without the product or the merchant the header stands alone.
//
// Replies that come after the page has been removed are stored but draw nothing.

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "platform/store/DbTypes.h"
#include "screens/catalogue/ProductDetailBlocks.h"
#include "screens/catalogue/ordering/OrderingBlock.h"
#include "shell/detail/DetailPage.h"
#include "shell/detail/PhotoCarousel.h"
#include "shell/frames/ScreenFrame.h"
#include "shell/search/SearchReturn.h"

namespace screens::catalogue {

class PAGE_Catalogue_Fiche : public shell::ScreenFrame {
  public:
    explicit PAGE_Catalogue_Fiche(app::AppContext& ctx);

    // Once built (null before, and while the product or the merchant is missing).
    shell::DetailPage* page() const { return page_.get(); }
    shell::PhotoCarousel* carousel() const { return carousel_.get(); }
    // The ordering block (null for a product without one).
    ordering::OrderingBlock* orderingBlock() const { return ordering_.get(); }
    // The place of the ordering block in the page (null before the body is built): a block puts
    // itself into this group and tells its height with resizeOrdering, and the blocks under it
    // follow.
    const std::shared_ptr<platform::Group>& orderingSlot() const { return orderingSlot_; }
    void resizeOrdering(double height);

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void prepare(const platform::Params& params) override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void willShow(const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;

    void refreshProduct();
    void fetchMerchant();
    void buildBody(const platform::DbRow& merchant);
    void markPromotedRead();
    void share(const std::string& merchantName);
    void returnToPrevious();

    std::shared_ptr<platform::Group> view_;
    std::string prodnum_, asnumber_;
    bool fromPush_ = false;
    shell::SearchOrigin origin_;
    std::optional<platform::DbRow> productRow_;
    std::optional<DetailProduct> product_;
    bool shareReady_ = false;
    std::unique_ptr<shell::DetailPage> page_;
    std::unique_ptr<shell::PhotoCarousel> carousel_;
    std::shared_ptr<platform::Group> orderingSlot_;
    std::unique_ptr<ordering::OrderingBlock> ordering_;
};

}  // namespace screens::catalogue
