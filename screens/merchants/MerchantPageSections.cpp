/*
 * Builds the merchant page's interactive sections and badges, wires them to the layout, then
 * starts the deal and product downloads. Views report their height through heightOf, which stores
 * it in the layout for the next placing pass. Card taps in either slider go through open(), which
 * logs and changes scene. Each download draws its slider before settling its flag, since the
 * layout stops its pass once both flags are set.
 */
#include "screens/merchants/MerchantPageSections.h"

#include "app/merchants/MerchantSections.h"
#include "app/merchants/ParkingBadge.h"
#include "shell/detail/ActionBand.h"

namespace screens::merchants {

namespace {

// The car-park badge's top, once in place, on the page's content.
constexpr double kParkingTop = 10;
constexpr double kOpenTime = 400;

}  // namespace

// `in` is read only during construction, with logTap copied for later taps; `in.merchant` must not
// be null. ctx and layout are kept by reference and must outlive this object.
MerchantPageSections::MerchantPageSections(app::AppContext& ctx, MerchantPageLayout& layout,
                                           platform::Group& content, const PageSectionsInput& in)
    : ctx_(ctx), layout_(layout), logTap_(in.logTap) {
    const ShownMerchant& m = *in.merchant;
    const double w = ctx.globals.W;
    const std::optional<std::string> colour = in.colour;

    // The column index is zero-based, so the bar needs at least two columns to have a place for
    // the button.
    if (in.actionBar && in.actionColumns > kFavouriteColumn) {
        // Adding 0.5 gives the centre of the column: with a width of 320 and 4 columns, a cell is
        // 80 and the button's centre is 80 * 1.5 = 120.
        const double cell = w / static_cast<double>(in.actionColumns);
        favourite_ = std::make_unique<FavouriteButton>(ctx, *in.actionBar,
                                                       cell * (static_cast<double>(kFavouriteColumn) + 0.5),
                                                       cell, m.asnumber, [this](const char* item) {
                                                           if (logTap_) logTap_(item);
                                                       });
    }
    if (ctx.options.catalog.go) {
        const app::MerchantDetailFields none;
        // `in.detail` may be a null pointer or point to an empty optional; both fall back to blank
        // fields. The section is then built all the same, from whatever salesTermsSection makes of
        // them.
        const auto& detail = in.detail && *in.detail ? **in.detail : none;
        terms_ = std::make_unique<SalesTermsView>(ctx, layout.group(MerchantSection::SalesTerms), w,
                                                  app::salesTermsSection(true, detail), colour,
                                                  heightOf(MerchantSection::SalesTerms));
    }
    hours_ =
        std::make_unique<HoursView>(ctx, layout.group(MerchantSection::Hours), w, app::hoursText(m.horaires),
                                    colour, heightOf(MerchantSection::Hours));
    balance_ = std::make_unique<LoyaltyBadge>(ctx, content, w, m.fidind, m.asnumber);
    programme_ = std::make_unique<LoyaltyProgrammeView>(
        ctx, layout.group(MerchantSection::Loyalty), w,
        app::loyaltyProgrammeLines(m.fidcol, m.fidind, m.fidcom), colour, heightOf(MerchantSection::Loyalty));

    // Both sliders share this callback, which captures `this`; that holds because this object owns
    // the sliders.
    const OpenScene opener = [this](const OpenRequest& r) { open(r); };
    deals_ = std::make_unique<MerchantSlider>(ctx, layout.group(MerchantSection::Deals), w, colour, opener,
                                              heightOf(MerchantSection::Deals));
    products_ = std::make_unique<MerchantSlider>(ctx, layout.group(MerchantSection::Products), w, colour,
                                                 opener, heightOf(MerchantSection::Products));

    // The badge exists only under these conditions, so parking() may return null and stop() has to
    // check it.
    if (in.refreshed && app::showsParkingBadge(ctx.options, m.cat1, m.cat2))
        parking_ = std::make_unique<ParkingBadgeView>(ctx, content, w, kParkingTop, m.comnum);

    // The flags are set only once a selection is drawn, so that the column's pass always sees a
    // finished slider or none.
    app::loadMerchantDeals(
        ctx, m.asnumber,
        [this](std::vector<app::SliderDeal> deals) {
            // The callbacks use deals_ and products_ unchecked, which is why the downloads start
            // after both sliders are built.
            deals_->showDeals(deals);
            layout_.settleDeals();
        },
        life_.watch());
    app::loadMerchantProducts(
        ctx, m.asnumber,
        [this](std::vector<app::SliderProduct> products) {
            products_->showProducts(products);
            layout_.settleProducts();
        },
        life_.watch());
}

// Members are destroyed in reverse order of declaration, so life_, which the downloads watch, goes
// before the sliders their callbacks draw into.
MerchantPageSections::~MerchantPageSections() = default;

HeightChanged MerchantPageSections::heightOf(MerchantSection s) {
    // Captures the layout itself rather than `this`, and the section by value, so the callback
    // depends only on the layout being alive.
    return [&layout = layout_, s](double h) { layout.setHeight(s, h); };
}

void MerchantPageSections::open(const OpenRequest& r) {
    // An empty item means the tap is not logged, but the scene still opens.
    if (logTap_ && !r.analyticsItem.empty()) logTap_(r.analyticsItem.c_str());
    // Removed before the change of scene so that it is built anew with r.params instead of being
    // shown as a previous visit left it.
    ctx_.sys.scenes.removeScene(r.scene);
    ctx_.sys.scenes.gotoScene(r.scene, {platform::Effect::SlideLeft, kOpenTime, r.params});
}

void MerchantPageSections::stop() {
    deals_->stopSpinners();
    products_->stopSpinners();
    if (parking_) parking_->stop();
}

}  // namespace screens::merchants
