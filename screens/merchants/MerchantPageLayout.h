#pragma once

// The merchant page's column: its ten sections in their order, each a group in the page's scroll
// view, placed top to bottom 10 points apart (a section with nothing in it has no height and still
// adds its gap). The sections of the hours, the sales terms, the deal and product sliders and the
// loyalty programme come later: their places are kept, empty.
//
// From start() on, the column is placed again at every frame, so that a section that changes its
// height (a slider that arrives) moves those under it; once the deals and the products are both
// settled, the page's scroll height becomes the content's height (and the free space under it) and
// the pass stops.

#include <array>
#include <memory>

#include "app/AppContext.h"
#include "platform/core/RunLoop.h"
#include "platform/widget/ScrollView.h"
#include "shell/detail/DetailPage.h"

namespace screens::merchants {

enum class MerchantSection {
    Photos,
    Identity,
    Actions,
    Hours,
    SalesTerms,
    Deals,
    Products,
    Infos,
    Loyalty,
    Description,
};
inline constexpr std::size_t kMerchantSections = 10;

class MerchantPageLayout {
  public:
    MerchantPageLayout(app::AppContext& ctx, platform::ScrollView& scroll);
    ~MerchantPageLayout();
    MerchantPageLayout(const MerchantPageLayout&) = delete;
    MerchantPageLayout& operator=(const MerchantPageLayout&) = delete;

    // The section's group (its origin the section's top-left corner) and its height.
    platform::Group& group(MerchantSection s) const { return *slots_[index(s)].group; }
    double height(MerchantSection s) const { return slots_[index(s)].height; }
    double top(MerchantSection s) const { return slots_[index(s)].group->y; }
    // Puts a block into the section (after what it holds) and makes its height the block's.
    void fill(MerchantSection s, const shell::DetailBlock& block);
    void setHeight(MerchantSection s, double h) { slots_[index(s)].height = h; }

    // Places the sections; returns the bottom of the last one.
    double place();
    // Starts the per-frame pass.
    void start();
    void settleDeals();
    void settleProducts();
    bool dealsSettled() const { return deals_; }
    bool productsSettled() const { return products_; }
    bool running() const { return listener_ != 0; }
    // The frames the pass has run.
    int passes() const { return passes_; }

  private:
    static std::size_t index(MerchantSection s) { return static_cast<std::size_t>(s); }
    void frame();
    void stopWhenSettled();

    struct Slot {
        std::shared_ptr<platform::Group> group;
        double height = 0;
    };
    app::AppContext& ctx_;
    platform::ScrollView& scroll_;
    std::array<Slot, kMerchantSections> slots_;
    platform::ListenerId listener_ = 0;
    bool deals_ = false, products_ = false;
    int passes_ = 0;
    platform::LifeToken life_;
};

}  // namespace screens::merchants
