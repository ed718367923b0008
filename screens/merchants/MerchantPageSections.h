#pragma once

// The merchant page's sections that keep, contact and buy from the merchant, put in the places the
// page's column keeps for them (MerchantPageLayout.h), and the two badges that float over the top
// right of the page:
//
//   favourite            into the favourite column of the action bar (FavouriteButton.h);
//   hours, sales terms   the text sections (TextSections.h; the terms only with the catalogue on);
//   loyalty              the balance badge (asked at most once) and the programme section;
//   deals, products      the sliders, each built once when its download (app/merchants/
//                        MerchantDeals.h, MerchantProducts.h) gives it a card; the download's end,
//                        whatever it gave, settles the deals or the products of the column, so that
//                        its pass stops once both are settled;
//   car park             the free-places badge and its poll, after a successful refresh only, for a
//                        merchant of the car-park section (app/merchants/ParkingBadge.h).
//
// Every section reports its height to the column as it changes. A card tap opens its screen (the
// scene removed first, a 400 ms slide to the left) after the analytics item of the tap. stop() is
// the page's hide: the deal cards' spinners stop and the car-park poll ends.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/merchants/MerchantRecord.h"
#include "screens/merchants/MerchantPageLayout.h"
#include "screens/merchants/MerchantShown.h"
#include "screens/merchants/sections/FavouriteButton.h"
#include "screens/merchants/sections/LoyaltyBadge.h"
#include "screens/merchants/sections/MerchantSlider.h"
#include "screens/merchants/sections/ParkingBadgeView.h"
#include "screens/merchants/sections/TextSections.h"

namespace screens::merchants {

// The action bar's column kept for the favourite button.
inline constexpr std::size_t kFavouriteColumn = 1;

struct PageSectionsInput {
    const ShownMerchant* merchant = nullptr;
    // The terms the refresh read; none when it failed.
    const std::optional<app::MerchantDetailFields>* detail = nullptr;
    bool refreshed = false;  // the refresh succeeded
    std::string colour;      // the section colour's palette name
    // The action bar, its columns' count (the favourite's column kept empty), or null without one.
    platform::Group* actionBar = nullptr;
    std::size_t actionColumns = 0;
    // The analytics item of a tap ("select_content" of the page's buttons).
    std::function<void(const char* item)> logTap;
};

class MerchantPageSections {
  public:
    // Builds the sections into `layout` and the badges over `content` (the page's scroll content),
    // then starts the downloads.
    MerchantPageSections(app::AppContext& ctx, MerchantPageLayout& layout, platform::Group& content,
                         const PageSectionsInput& in);
    ~MerchantPageSections();
    MerchantPageSections(const MerchantPageSections&) = delete;
    MerchantPageSections& operator=(const MerchantPageSections&) = delete;

    // The page hides.
    void stop();

    FavouriteButton* favourite() const { return favourite_.get(); }
    MerchantSlider& deals() const { return *deals_; }
    MerchantSlider& products() const { return *products_; }
    ParkingBadgeView* parking() const { return parking_.get(); }
    LoyaltyBadge& balance() const { return *balance_; }

  private:
    HeightChanged heightOf(MerchantSection s);
    void open(const OpenRequest& request);

    app::AppContext& ctx_;
    MerchantPageLayout& layout_;
    std::function<void(const char*)> logTap_;
    std::unique_ptr<FavouriteButton> favourite_;
    std::unique_ptr<SalesTermsView> terms_;
    std::unique_ptr<HoursView> hours_;
    std::unique_ptr<MerchantSlider> deals_, products_;
    std::unique_ptr<LoyaltyBadge> balance_;
    std::unique_ptr<LoyaltyProgrammeView> programme_;
    std::unique_ptr<ParkingBadgeView> parking_;
    platform::LifeToken life_;
};

}  // namespace screens::merchants
