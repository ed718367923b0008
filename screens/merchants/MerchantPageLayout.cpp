/*
 * Stacks the page's ten sections in a column by giving each a permanent group and recomputing
 * their tops from the stored heights. Sections write only their height; the frame pass moves the
 * groups and updates the scroll height each time it runs. Once both sliders are settled the pass
 * stops, and a later height change shows only after place() or start() is called again.
 */
#include "screens/merchants/MerchantPageLayout.h"

namespace screens::merchants {

MerchantPageLayout::MerchantPageLayout(app::AppContext& ctx, platform::ScrollView& scroll)
    : ctx_(ctx), scroll_(scroll) {
    for (Slot& slot : slots_) {
        slot.group = std::make_shared<platform::Group>();
        scroll_.insert(slot.group);
    }
    // Must follow the order of MerchantSection, whose values index the slots.
    static constexpr std::array<const char*, kMerchantSections> kNames = {
        "photos", "identity", "actions", "hours",   "salesTerms",
        "deals",  "products", "infos",   "loyalty", "description"};
    for (std::size_t i = 0; i < kMerchantSections; ++i) slots_[i].group->name = kNames[i];
}

MerchantPageLayout::~MerchantPageLayout() {
    if (listener_) ctx_.sys.loop.removeFrameListener(listener_);
}

void MerchantPageLayout::fill(MerchantSection s, const shell::DetailBlock& block) {
    Slot& slot = slots_[index(s)];
    block.group->x = 0;
    block.group->y = 0;
    slot.group->insert(block.group);
    slot.height = block.height;
}

double MerchantPageLayout::place() {
    double y = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // The gap is added even around empty sections. Heights 100, 0 and 50 with a gap of 10 give
        // tops 0, 110 and 120.
        if (i > 0) y += shell::kBlockGap;
        slots_[i].group->x = 0;
        slots_[i].group->y = y;
        y += slots_[i].height;
    }
    return y;
}

void MerchantPageLayout::start() {
    if (listener_) return;
    place();
    listener_ = ctx_.sys.loop.addFrameListener([this](double) { frame(); }, life_.watch());
}

void MerchantPageLayout::frame() {
    // A page whose view is gone has nothing left to place.
    if (scroll_.isRemoved()) {
        ctx_.sys.loop.removeFrameListener(listener_);
        listener_ = 0;
        return;
    }
    ++passes_;
    const double bottom = place();
    scroll_.setScrollHeight(bottom + shell::kPageBottom);
    // Checked after placing, so heights set just before the last flag are still laid out by this
    // final pass.
    stopWhenSettled();
}

void MerchantPageLayout::stopWhenSettled() {
    if (!deals_ || !products_ || !listener_) return;
    ctx_.sys.loop.removeFrameListener(listener_);
    listener_ = 0;
}

void MerchantPageLayout::settleDeals() {
    deals_ = true;
}

void MerchantPageLayout::settleProducts() {
    products_ = true;
}

}  // namespace screens::merchants
