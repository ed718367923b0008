/*
 * Turns a list of deals or products into a strip of cards that can be swiped and tapped. The two
 * show methods prepare card faces and the matching open requests, and build() lays them out and
 * starts loading the thumbnails. After that, touches on the frame go to the gesture object, whose
 * steps say whether to move the strip, hand the touch to the page or open the touched card. The
 * geometry, the gesture and the card list must describe the same number of cards.
 */
#include "screens/merchants/sections/MerchantSlider.h"

#include <cmath>

#include "app/kit/TextCleaning.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Shapes.h"
#include "platform/widget/Scroller.h"
#include "shell/kit/CachedImage.h"
#include "shell/kit/Headings.h"
#include "shell/kit/PageFrame.h"
#include "shell/kit/SliderCards.h"

namespace screens::merchants {

namespace {

constexpr double kAreaHeight = 60;
constexpr double kCardMiddle = 32;
constexpr double kThumbWidth = 100, kThumbHeight = 54;
// Measured to the thumbnail's centre. At a width of 320 a full-size thumbnail spans 206.5 to
// 306.5, one point inside the touch area, which ends at 307.5 when centred on 160.
constexpr double kThumbFromRight = 63.5;
constexpr double kSpinnerSize = 30;

// Capitals come first, so the length limit applies to the text as it is shown.
std::string cardTitle(const std::string& title) {
    return app::ellips(app::upperstr(title), kCardTitleBytes);
}

}  // namespace

MerchantSlider::MerchantSlider(app::AppContext& ctx, platform::Group& into, double width,
                               std::optional<std::string> colour, OpenScene open, HeightChanged changed)
    : PageSection(into, width, std::move(changed)),
      ctx_(ctx),
      colour_(std::move(colour)),
      open_(std::move(open)) {
    group_->name = "merchantSlider";
    // A search limited to position 0 is a prefix test, so any model name that begins with "iPad"
    // matches.
    if (ctx_.sys.device.systemInfo().model.rfind("iPad", 0) == 0) areaCentre_ = 180;
}

// One section holds deals or products, not both: built() is true after either kind, and a later
// list is refused. An empty list builds nothing and leaves the section free for a later call.
bool MerchantSlider::showDeals(const std::vector<app::SliderDeal>& deals) {
    if (built() || deals.empty()) return false;
    std::vector<std::shared_ptr<platform::Group>> faces;
    std::vector<Card> cards;
    for (const app::SliderDeal& d : deals) {
        // Faces and cards are filled in step; build() pairs them by index.
        faces.push_back(
            shell::createvignbpforslide(ctx_, {.title = cardTitle(d.titre),
                                               .commerce = app::upperstr(d.nom),
                                               .validity_dbt = shell::getdatestring(d.date_dbt),
                                               .validity_fin = shell::getdatestring(d.date_fin)}));
        cards.push_back({{app::scene::PAGE_BonsPlans_Fiche,
                          {{"bpnum", d.bpnum}, {"asnumber", d.asnumber}},
                          "Voir BP du commercant"},
                         d.imageUrl});
    }
    build(kDealSliderTitle, std::move(faces), std::move(cards), true);
    return true;
}

bool MerchantSlider::showProducts(const std::vector<app::SliderProduct>& products) {
    if (built() || products.empty()) return false;
    std::vector<std::shared_ptr<platform::Group>> faces;
    std::vector<Card> cards;
    for (const app::SliderProduct& p : products) {
        shell::ProductCard card{.title = cardTitle(p.titre),
                                .commerce = app::upperstr(p.nomcomm),
                                .prix = p.prix,
                                .prixLabel = p.prixLabel,
                                .promo = p.promo};
        // Left unset when there is no such price, rather than set to an empty text.
        if (!p.prixBarre.empty()) card.prixBarre = p.prixBarre;
        faces.push_back(shell::createvignprodforslide(ctx_, card));
        cards.push_back({{app::scene::PAGE_Catalogue_Fiche,
                          {{"prodnum", p.prodnum}, {"asnumber", p.asnumber}},
                          "Voir produit du commercant"},
                         p.imageUrl});
    }
    build(kProductSliderTitle, std::move(faces), std::move(cards), false);
    return true;
}

void MerchantSlider::build(const char* title, std::vector<std::shared_ptr<platform::Group>> faces,
                           std::vector<Card> cards, bool spinners) {
    // The count is read before the cards are moved away, and the gesture is made anew because the
    // one from construction was based on an empty geometry.
    geometry_ = SliderGeometry::forWidth(width_, cards.size());
    gesture_ = SliderGesture(geometry_);
    cards_ = std::move(cards);
    group_->insert(shell::createsmallbarspe(ctx_, title, colour_));

    frame_ = std::make_shared<platform::Container>(width_, kStripHeight);
    frame_->name = "sliderFrame";
    frame_->anchorX = frame_->anchorY = 0;
    frame_->y = kStripTop;
    auto ground = std::make_shared<platform::Rect>(width_, kStripHeight);
    ground->anchorX = ground->anchorY = 0;
    ground->setFillColor({1, 1, 1, 1});
    frame_->insert(ground);
    strip_ = std::make_shared<platform::Group>();
    strip_->name = "sliderStrip";
    // From strip_ being set, built() answers true, which is what blocks a second build.
    frame_->insert(strip_);
    group_->insert(frame_);

    for (std::size_t i = 0; i < cards_.size(); ++i) {
        auto card = std::make_shared<platform::Group>();
        card->x = geometry_.cardStart(i);
        strip_->insert(card);
        // The area, 60 high around 32, spans 2 to 62 of the 65-point strip. It goes in before the
        // face, spinner and thumbnail so that they lie over it.
        auto area = std::make_shared<platform::Rect>(width_ - 25, kAreaHeight);
        area->x = areaCentre_;
        area->y = kCardMiddle;
        area->setFillColor({1, 1, 1, 1});
        area->strokeWidth = 1;
        area->stroke = platform::Color::grey(0.85);
        card->insert(area);
        card->insert(faces[i]);
        if (spinners) {
            platform::SpinnerOptions so;
            so.x = width_ - kThumbFromRight;
            so.y = kCardMiddle;
            so.width = so.height = kSpinnerSize;
            so.path = ctx_.sys.files.path(platform::Dir::Resource, "images/spinner.png");
            auto spinner = platform::newSpinner(ctx_.sys, so);
            card->insert(spinner);
            // Held weakly: the card owns its spinner's place on screen, and this list merely
            // allows stopping it later.
            spinners_.push_back(spinner);
        }
        // The image can arrive long after the build, so the callback holds the card weakly and
        // drops the thumbnail if the card has left the screen.
        std::weak_ptr<platform::Group> weakCard = card;
        const double thumbX = width_ - kThumbFromRight;
        shell::loadCachedImage(
            ctx_, cards_[i].imageUrl, shell::CacheUse::Reuse,
            [this, weakCard, thumbX](std::shared_ptr<platform::Image> thumb) {
                auto on = weakCard.lock();
                if (!on || on->isRemoved()) return;
                shell::fitImage(*thumb, kThumbWidth, kThumbHeight, true);
                thumb->x = thumbX;
                thumb->y = kCardMiddle;
                thumb->alpha = 0;
                thumb->name = "sliderThumb";
                on->insert(thumb);
                ctx_.sys.transitions.to(thumb, {.time = 500, .alpha = 1});
            },
            card->watch());
    }
    frame_->addTouchListener([this](const platform::TouchEvent& e) { return onTouch(e); });
    // The height goes from 0 to 30 + 65 = 95 once the content is in place.
    setHeight(kStripTop + kStripHeight);
}

// Finds the card under a point given in the strip's coordinates, first by pitch and then by the
// touch area's bounds, so the gap between two areas counts as no card. With a pitch of 300, an x
// of 650 falls to index 2. The output is left as it was when the answer is false.
bool MerchantSlider::onTouchArea(double lx, double ly, std::size_t& card) const {
    // Rules out a division by zero and a negative number being converted to an unsigned index.
    if (geometry_.pitch <= 0 || lx < 0) return false;
    const auto i = static_cast<std::size_t>(std::floor(lx / geometry_.pitch));
    if (i >= cards_.size()) return false;
    const double cx = geometry_.cardStart(i) + areaCentre_;
    if (std::abs(lx - cx) > (width_ - 25) / 2 || std::abs(ly - kCardMiddle) > kAreaHeight / 2) return false;
    card = i;
    return true;
}

bool MerchantSlider::onTouch(const platform::TouchEvent& e) {
    platform::Stage& stage = ctx_.sys.stage;
    const double dx = e.x - e.xStart, dy = e.y - e.yStart;
    SliderGesture::Step step;
    switch (e.phase) {
        case platform::TouchPhase::Began: {
            stage.setFocus(frame_.get(), e.id);
            // Stops a slide still under way before the strip's position is read, so the drag
            // starts from where the strip stands.
            ctx_.sys.transitions.cancelAll(strip_.get());
            const platform::Point local = strip_->contentToLocal(e.xStart, e.yStart);
            // A miss leaves touched_ at its earlier value; the flag is what tells the gesture
            // whether a card was hit.
            const bool onCard = onTouchArea(local.x, local.y, touched_);
            step = gesture_.began(strip_->x, onCard);
            break;
        }
        case platform::TouchPhase::Moved:
            step = gesture_.moved(dx, dy);
            break;
        case platform::TouchPhase::Ended:
        case platform::TouchPhase::Cancelled: {
            const bool cancelled = e.phase == platform::TouchPhase::Cancelled;
            if (!cancelled) stage.setFocus(nullptr, e.id);
            step = gesture_.ended(dx, cancelled);
            break;
        }
    }
    // The parts of a step are independent and optional. Opening comes last, after the strip has
    // been dealt with, since the callback may leave the page.
    if (step.stripX) moveStrip(*step.stripX, step.time);
    if (step.handToPage) platform::handTouchToScroller(*frame_, e, {kPageHandOff, platform::Axis::Vertical});
    if (step.openCard && touched_ < cards_.size()) {
        // A copy, so the request handed to the callback does not depend on the card list staying
        // alive.
        const OpenRequest request = cards_[touched_].open;
        // Cleared before the callback, so that the deal page finds it empty when it opens.
        if (request.scene == app::scene::PAGE_BonsPlans_Fiche) ctx_.session.quelbp.clear();
        if (open_) open_(request);
    }
    return true;
}

void MerchantSlider::moveStrip(double x, double time) {
    // Done for direct moves too; a running transition would otherwise go on pulling the strip away
    // from the finger.
    ctx_.sys.transitions.cancelAll(strip_.get());
    if (time <= 0) {
        strip_->x = x;
        return;
    }
    ctx_.sys.transitions.to(strip_, {.time = time, .x = x});
}

// Spinners that no longer exist are skipped and the list is kept, so repeated calls do no harm.
void MerchantSlider::stopSpinners() {
    for (const auto& weak : spinners_)
        if (auto s = weak.lock()) s->stop();
}

}  // namespace screens::merchants
