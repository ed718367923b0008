#pragma once

// The advanced search's results: a modal overlay over the search form, never a scene of its own.
// As it is built it clears the menu search's pick (`testg`), sends the query of its parameters
// (`rq_name`, `rq_brand`, `rq_keywords`) to `json_search.php` with the activity indicator on, and
// once the answer is in stores its merchants in the merchant cache (app/merchants/AdvancedSearch.h)
// and lists the reply in its order: headings as category rows that do nothing when tapped, merchants
// as merchant rows of the list kit (the name cut at 20 bytes, the address on two lines, the bar in
// `ZELKyellow`, the thumbnail after 2000 ms while on screen, the gift-voucher badge with it).
//
// A tapped merchant opens `PAGE_Commerces_Fiche` (removed first; slide left, 400 ms) with its
// `asnumber` and the query as `name`, `brand` and `keywords`. A failed request, or an answer that is
// no list, shows "Attention" with "Reéssayer" (the request again) and "ok"; only the latest
// request's answer builds the list. An answer that comes once the overlay is closed is stored and
// draws nothing. The close button hides it at once; the back key leads home.
//
// It calls the hooks of the scene beneath it (shell/frames/OverlayHooks.h) as it is about to appear
// and once it has disappeared; spinners turn only while it is shown.

#include <memory>
#include <string>

#include "app/AppContext.h"
#include "app/merchants/AdvancedQuery.h"
#include "screens/advsearch/ResultsList.h"
#include "shell/frames/ScreenFrame.h"
#include "shell/lists/RowSpinners.h"

namespace screens::advsearch {

class PAGE_Commerces_Search : public shell::ScreenFrame {
  public:
    explicit PAGE_Commerces_Search(app::AppContext& ctx);

    static constexpr const char* kTitle = "Résultats";

  private:
    HeaderText headerText(const platform::Params&) const override { return {kTitle}; }
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void willShow(const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;
    void didHide() override;

    void send();
    void offerRetry();
    void openMerchant(const std::string& asnumber);

    app::AdvancedQuery query_;
    std::shared_ptr<platform::Group> view_;
    shell::RowSpinners spinners_;
    ResultsList list_;
    // The number of the latest request: only its answer builds the list.
    unsigned request_ = 0;
};

}  // namespace screens::advsearch
