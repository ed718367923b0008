#pragma once

// The deal detail: one deal of a deal slot or of a code pass's table (app/deals/DealSource.h),
// read and marked read as the screen is created, before anything is drawn; the slot's unread
// counter then takes the slot's unread rows and its badges follow (hidden at 0, never shown from
// here). The header carries the deal row's merchant name, the back arrow (not after the push
// message) and, for slot deals, the share button.
//
// The merchant comes from the merchant cache; when the cache lacks it, one `json.php` request per
// creation fills the cache with that merchant alone (app/merchants/MerchantLookup.h). The body is
// built once the deal and its merchant are both known: the distance bar, then in a page without
// bounce the title, the photo carousel, the merchant and its address, the action bar (map,
// merchant page, call, mail), the validity and the description; then, for slot deals, the share
// texts and the sharing panel. A failed request shows the offline alert and no body.

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/deals/DealOpening.h"
#include "app/deals/DealSource.h"
#include "platform/store/DbTypes.h"
#include "shell/detail/DetailPage.h"
#include "shell/detail/PhotoCarousel.h"
#include "shell/frames/ScreenFrame.h"
#include "shell/search/SearchReturn.h"

namespace screens::deals {

class PAGE_BonsPlans_Fiche : public shell::ScreenFrame {
  public:
    explicit PAGE_BonsPlans_Fiche(app::AppContext& ctx);

    // Once built (null before, and while the merchant is missing).
    shell::DetailPage* page() const { return page_.get(); }
    shell::PhotoCarousel* carousel() const { return carousel_.get(); }

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void prepare(const platform::Params& params) override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;

    void countRead(const app::DealOpening& opening);
    // Reads the merchant from the cache and builds the body when it is there; else asks the
    // server once.
    void loadMerchant();
    void buildBody(const platform::DbRow& merchant);
    void share(const platform::DbRow& merchant, const std::string& title, const std::string& shownName);
    void returnToPrevious();

    std::shared_ptr<platform::Group> view_;
    std::string previous_;
    shell::SearchOrigin origin_;
    std::optional<std::string> asnumber_;
    std::optional<app::DealSource> source_;
    std::optional<app::DetailDeal> deal_;
    bool requested_ = false;
    bool shareReady_ = false;
    std::unique_ptr<shell::DetailPage> page_;
    std::unique_ptr<shell::PhotoCarousel> carousel_;
};

}  // namespace screens::deals
