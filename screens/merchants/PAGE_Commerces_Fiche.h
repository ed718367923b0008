#pragma once

// The merchant page: one merchant, refreshed from the server as the page is created, then drawn from
// the merchant cache.
//
// Creation: the merchant and where the user came from are taken (MerchantPageBack.h); the header
// (an empty title, the section colour: the car parks' after the car parks screen when the edition
// has them, else the merchants'), the back arrow (not after the deal or product detail) and the
// share button; the cached row is read (its share texts and a sharing panel made) and the refresh
// leaves (`json_multiV.php`, app/merchants/MerchantLookup.h), with the activity indicator on for
// 2000 ms whatever comes. Until the refresh answers or fails only the header shows.
//
// The body, once: the title (the name cut at 20 bytes), the distance bar, and the page's column
// (MerchantPageLayout.h): the photo carousel, the identity block (MerchantIdentity.h), the action bar
// (map, call, mail), "INFOS GENERALES" and "DESCRIPTION", the other sections' places kept empty. A
// failed refresh (no answer, or an answer that is no merchant list) shows the offline alert, then
// the cached page without open-state bars, action or online-shop button; a merchant neither cached
// nor in the answer gets a short notice under the header.

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/merchants/MerchantLookup.h"
#include "platform/display/Text.h"
#include "screens/merchants/MerchantIdentity.h"
#include "screens/merchants/MerchantPageBack.h"
#include "screens/merchants/MerchantPageLayout.h"
#include "screens/merchants/MerchantShown.h"
#include "shell/detail/DetailPage.h"
#include "shell/detail/PhotoCarousel.h"
#include "shell/frames/ScreenFrame.h"
#include "shell/widgets/SharingPanel.h"

namespace screens::merchants {

inline constexpr const char* kMerchantMissing = "Ce commerce n'est pas disponible pour le moment.";
inline constexpr int kMerchantTitleBytes = 20;

class PAGE_Commerces_Fiche : public shell::ScreenFrame {
  public:
    explicit PAGE_Commerces_Fiche(app::AppContext& ctx);

    const MerchantPageEntry& entry() const { return entry_; }
    // The merchant as last read from the cache (none while the cache lacks it).
    const std::optional<ShownMerchant>& shown() const { return shown_; }
    const app::OpenStateMap& openStates() const { return openStates_; }
    // Once the body is built (null before).
    MerchantPageLayout* layout() const { return layout_.get(); }
    shell::PhotoCarousel* carousel() const { return carousel_.get(); }
    double distance() const { return metres_; }

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void prepare(const platform::Params& params) override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;

    void refresh();
    void refreshed(const app::LookupResult& result);
    // Reads the row and, once the body is due, builds it; then the share texts and a new panel.
    void loadRecord();
    void buildBody();
    void buildActions();
    void showMissing();
    void share();
    void returnToPrevious();

    std::string color_;  // the section colour's palette name
    MerchantPageEntry entry_;
    std::shared_ptr<platform::Group> view_;
    std::shared_ptr<app::GeoPoint> user_;
    std::optional<ShownMerchant> shown_;
    double metres_ = 0;
    app::OpenStateMap openStates_;
    std::optional<app::MerchantDetailFields> detail_;
    bool bodyDue_ = false;
    bool shareReady_ = false;
    std::unique_ptr<shell::DetailPage> page_;
    std::unique_ptr<MerchantPageLayout> layout_;
    std::unique_ptr<shell::PhotoCarousel> carousel_;
    std::shared_ptr<shell::SharingPanel> panel_;
    std::shared_ptr<platform::Text> notice_;
};

}  // namespace screens::merchants
