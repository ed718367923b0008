#pragma once

// The shopper's loyalty balance at this merchant, as a badge over the top of the merchant page
// (app/loyalty/MerchantBalance.h says when it is asked and what an answer shows).
//
// The badge: the number (bold 30 pt) and its unit (10 pt) in the palette colour `maincolor`, then
// "CUMULÉ(S) CHEZ" and "CE COMMERÇANT" (6 pt, black), centred on a white rounded box (radius 5)
// 70 points high and 30 points wider than its widest line. Its right edge stands 10 points from the
// content's right edge; 500 ms after the answer it fades in while its top moves up from 40 to 10
// points below the top of the page's content, over 500 ms, with an overshoot.

#include <memory>
#include <string>

#include "app/AppContext.h"
#include "app/loyalty/MerchantBalance.h"
#include "platform/core/Life.h"
#include "platform/display/DisplayObject.h"

namespace screens::merchants {

class LoyaltyBadge {
  public:
    // Asks for the balance when the conditions hold; the badge goes on `over` (the page's scroll
    // content) when an answer shows one.
    LoyaltyBadge(app::AppContext& ctx, platform::Group& over, double width, const std::string& fidind,
                 const std::string& asnumber);
    ~LoyaltyBadge();
    LoyaltyBadge(const LoyaltyBadge&) = delete;
    LoyaltyBadge& operator=(const LoyaltyBadge&) = delete;

    bool asked() const { return asked_; }
    // The badge once drawn, else null.
    platform::Group* badge() const { return badge_.get(); }

    static constexpr double kHeight = 70;
    static constexpr double kFinalTop = 10, kStartTop = 40;

  private:
    void draw(const app::BalanceBadge& badge);

    app::AppContext& ctx_;
    std::weak_ptr<platform::Group> over_;
    double width_;
    bool asked_ = false;
    std::shared_ptr<platform::Group> badge_;
    platform::LifeToken life_;
};

}  // namespace screens::merchants
