#pragma once

// The merchant page's two sliders, "BONS PLANS DU COMMERCE" and "PRODUITS DU COMMERCE": the heading
// bar at the section's top and, 30 points below it, a white strip 65 points high across the content
// width, in which the cards stand one pitch apart (SliderGesture.h: geometry, swipes, hand-offs).
// A slider is built once, when its list arrives and holds a card; until then the section is 0 high.
//
// Each card: the card texts of shell/kit/SliderCards.h; a white touch area of (width − 25) × 60
// points with a 1-point light grey border, its centre 160 points from the card's start (180 on an
// iPad) and 32 down; on a deal card, a stopped spinner of 30 × 30 near its right end, which the
// page's hide stops (stopSpinners); the thumbnail from the ImageCache (at once when cached, else
// downloaded; none when the download fails), fitted into 100 × 54, its centre at width − 63.5 and
// 32 down, faded in over 500 ms.
//
// A tap on a deal card sets `quelbp` to "" (the deal detail then reads the deal from the first
// slot's file, where the merchant's deals are stored) and asks for `PAGE_BonsPlans_Fiche` with
// `bpnum` and `asnumber`; on a product card, for `PAGE_Catalogue_Fiche` with `prodnum` and
// `asnumber`.

#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "app/merchants/MerchantDeals.h"
#include "app/merchants/MerchantProducts.h"
#include "platform/display/DisplayObject.h"
#include "platform/widget/Spinner.h"
#include "screens/merchants/sections/PageSection.h"
#include "screens/merchants/sections/SliderGesture.h"

namespace screens::merchants {

inline constexpr const char* kDealSliderTitle = "BONS PLANS DU COMMERCE";
inline constexpr const char* kProductSliderTitle = "PRODUITS DU COMMERCE";
inline constexpr int kCardTitleBytes = 20;
inline constexpr double kStripTop = 30;
inline constexpr double kStripHeight = 65;

class MerchantSlider : public PageSection {
  public:
    MerchantSlider(app::AppContext& ctx, platform::Group& into, double width,
                   std::optional<std::string> colour, OpenScene open, HeightChanged changed = {});

    // Builds the deal slider, once, when there is a deal; true when it was built.
    bool showDeals(const std::vector<app::SliderDeal>& deals);
    // Builds the product slider, once, when there is a product.
    bool showProducts(const std::vector<app::SliderProduct>& products);

    bool built() const { return strip_ != nullptr; }
    std::size_t cards() const { return geometry_.cards; }
    const SliderGeometry& geometry() const { return geometry_; }
    // The strip's position: 0 shows the first card, −pitch × k the card k + 1.
    double stripX() const { return strip_ ? strip_->x : 0; }
    // The frame of the strip, in the section's coordinates (its top-left corner at (0, kStripTop)).
    platform::Container* frame() const { return frame_.get(); }

    // Every deal card's spinner stopped (the page hides).
    void stopSpinners();
    const std::vector<std::weak_ptr<platform::Spinner>>& spinners() const { return spinners_; }

  private:
    struct Card {
        OpenRequest open;
        std::string imageUrl;
    };
    void build(const char* title, std::vector<std::shared_ptr<platform::Group>> faces,
               std::vector<Card> cards, bool spinners);
    bool onTouch(const platform::TouchEvent& e);
    bool onTouchArea(double lx, double ly, std::size_t& card) const;
    void moveStrip(double x, double time);

    app::AppContext& ctx_;
    std::optional<std::string> colour_;
    OpenScene open_;
    SliderGeometry geometry_;
    SliderGesture gesture_{geometry_};
    std::shared_ptr<platform::Container> frame_;
    std::shared_ptr<platform::Group> strip_;
    std::vector<Card> cards_;
    std::vector<std::weak_ptr<platform::Spinner>> spinners_;
    std::size_t touched_ = 0;
    double areaCentre_ = 160;
};

}  // namespace screens::merchants
