/*
 * Keeps the loaded photos in a row and slides them between three resting places: -W/2 on the left,
 * W/2 in the middle and 1.5 W on the right. create() loads and places them, onTouch() drags the
 * current photo with its neighbours, and the release chooses next(), previous() or snapBack().
 * current_ counts from 1 while photos_ is indexed from 0, so photos_[current_ - 1] is the photo
 * shown and photos_[current_] the one after it.
 */
#include "shell/overlays/slideView.h"

#include <algorithm>

#include "app/scene/PhotoParams.h"
#include "platform/core/Log.h"
#include "platform/display/Shapes.h"
#include "platform/widget/Button.h"
#include "shell/frames/HeaderButtons.h"
#include "shell/kit/Header.h"
#include "shell/kit/PageFrame.h"

namespace shell {

namespace {

// A swipe must go further than this to change the photo.
constexpr double kSwipeDistance = 40;
constexpr double kSlideMs = 400;
// The photo band leaves this much of the screen's height to the counter and the close button.
constexpr double kBandMargin = 120;

}  // namespace

void slideView::create(platform::Group& view, const platform::Params& params) {
    const double w = ctx_.globals.W, h = ctx_.globals.H;
    const double sb = statusBarHeight(ctx_);

    cover_ = std::make_shared<platform::Rect>(w, h);
    cover_->x = w / 2;
    cover_->y = h / 2;
    cover_->setFillColor(platform::Color::grey(0, 0.9));
    // Swipes are read on the cover, which fills the screen; the photos get no listener of their
    // own.
    cover_->addTouchListener([this](const platform::TouchEvent& e) { return onTouch(e); });
    view.insert(cover_);

    // Every photo is loaded now; swiping only moves them. A name that is missing, unreadable or not
    // inside the temporary directory is left out.
    const double band = h - kBandMargin;
    const app::SlideViewParams p = app::SlideViewParams::fromParams(params);
    std::vector<int> positionOf;  // position in `images` (from 1) of each loaded photo
    int position = 0;
    for (const std::string& file : p.images) {
        ++position;
        const std::string path = ctx_.sys.files.path(platform::Dir::Temporary, file);
        auto photo = file.empty() || path.empty() ? nullptr : platform::Image::load(path);
        if (!photo) {
            platform::print("slideView: no photo " + file);
            continue;
        }
        fitImage(*photo, w, band, false);
        // With H = 800 the band is 680 high and centred at 410, so it runs from 70 to 750: 70 are
        // left above it and 50 below.
        photo->y = band / 2 + 70;
        photos_.push_back(photo);
        // Grows in step with photos_: if the second of three files fails, it holds {1, 3}.
        positionOf.push_back(position);
        view.insert(photo);
    }

    counter_ = std::make_shared<platform::Text>(platform::TextOptions{
        .text = "",
        .font = ctx_.myapp.fontBold.empty() ? platform::kSystemFontBold : ctx_.myapp.fontBold,
        .fontSize = 20});
    counter_->x = w / 2;
    counter_->y = sb + 30;
    counter_->setFillColor({1, 1, 1, 1});
    view.insert(counter_);

    view.insert(makeCloseButton(ctx_, [this] { ctx_.sys.scenes.hideOverlay(platform::Effect::Fade, 250); },
                                {.fromRight = 22.5}));

    // Without photos current_ stays 0 and the counter stays empty; the cover and the close button
    // still work.
    if (photos_.empty()) return;
    // The first photo shown: the one at `start`, or the next one that could be loaded.
    auto at = std::lower_bound(positionOf.begin(), positionOf.end(), p.start);
    // positionOf is in ascending order, so the search finds the first loaded position not below
    // `start`. With {1, 3, 4} and a start of 2 it finds 3, the second photo, and current_ becomes
    // 2. A start beyond the end, such as 9, gives the last photo.
    current_ = at == positionOf.end() ? static_cast<int>(photos_.size())
                                      : static_cast<int>(at - positionOf.begin()) + 1;
    for (int i = 1; i <= static_cast<int>(photos_.size()); ++i) {
        photos_[i - 1]->x = i < current_ ? -w / 2 : i > current_ ? 1.5 * w : w / 2;
    }
    updateCounter();
}

// The null result lets next() and previous() ask for a neighbour without testing for the ends of
// the list.
platform::Image* slideView::photo(int position) const {
    if (position < 1 || position > static_cast<int>(photos_.size())) return nullptr;
    return photos_[position - 1].get();
}

void slideView::updateCounter() {
    counter_->setText(std::to_string(current_) + " sur " + std::to_string(photos_.size()));
}

bool slideView::onTouch(const platform::TouchEvent& e) {
    auto& stage = ctx_.sys.stage;
    switch (e.phase) {
        case platform::TouchPhase::Began:
            // The focus ties the rest of this touch to the cover until its end gives the focus
            // back.
            stage.setFocus(cover_.get(), e.id);
            tracking_ = true;
            // lastX_ follows the finger to give the step between two events, while startX_ stays
            // for the whole distance. From 300 to 280 to 250 the steps are -20 and -30, and the
            // distance of -50 passes the limit of 40.
            startX_ = lastX_ = e.x;
            break;
        case platform::TouchPhase::Moved: {
            if (!tracking_) break;
            const double dx = e.x - lastX_;
            lastX_ = e.x;
            // Every slide still running stops; photos beyond the neighbours go to their resting
            // places, so that none is left half-way on screen.
            const double w = ctx_.globals.W;
            for (int p = 1; p <= static_cast<int>(photos_.size()); ++p) {
                auto* ph = photo(p);
                // A running slide would go on setting x and pull the photo away from the finger.
                ctx_.sys.transitions.cancelAll(ph);
                if (p < current_ - 1) ph->x = -w / 2;
                if (p > current_ + 1) ph->x = 1.5 * w;
                if (p >= current_ - 1 && p <= current_ + 1) ph->x += dx;
            }
            break;
        }
        case platform::TouchPhase::Ended:
        case platform::TouchPhase::Cancelled: {
            if (!tracking_) break;
            tracking_ = false;
            stage.setFocus(nullptr, e.id);
            if (photos_.empty()) break;
            const double distance = e.x - startX_;
            // A swipe past the first or last photo, or one of exactly 40, falls through to
            // snapBack().
            if (distance < -kSwipeDistance && current_ < static_cast<int>(photos_.size())) {
                next();
            } else if (distance > kSwipeDistance && current_ > 1) {
                previous();
            } else {
                snapBack();
            }
            break;
        }
    }
    return true;
}

// The target is an absolute place, so the slide ends correctly from wherever the drag left the
// photo.
void slideView::slide(const std::shared_ptr<platform::Image>& photo, double x) {
    platform::TransitionParams p;
    p.time = kSlideMs;
    p.x = x;
    p.easing = platform::Easing::OutExpo;
    ctx_.sys.transitions.to(photo, p);
}

// Needs a photo after the current one, which onTouch() checks. Both slides use the old current_;
// the counter and the new right-hand neighbour need the increased one.
void slideView::next() {
    const double w = ctx_.globals.W;
    slide(photos_[current_ - 1], -w / 2);
    slide(photos_[current_], w / 2);
    ++current_;
    if (auto* after = photo(current_ + 1)) after->x = 1.5 * w;
    updateCounter();
}

// The mirror of next(): needs current_ above 1, since photos_[current_ - 2] is the photo coming
// in.
void slideView::previous() {
    const double w = ctx_.globals.W;
    slide(photos_[current_ - 1], 1.5 * w);
    slide(photos_[current_ - 2], w / 2);
    --current_;
    if (auto* before = photo(current_ - 1)) before->x = -w / 2;
    updateCounter();
}

// The neighbours go back too, because the drag moved them along with the current photo.
void slideView::snapBack() {
    const double w = ctx_.globals.W;
    slide(photos_[current_ - 1], w / 2);
    if (current_ > 1) slide(photos_[current_ - 2], -w / 2);
    if (current_ < static_cast<int>(photos_.size())) slide(photos_[current_], 1.5 * w);
}

void slideView::show(platform::ScenePhase phase, const platform::Params&) {
    // Set once the show is complete and cleared as the hide begins, so the flag is false while the
    // overlay appears or leaves.
    if (phase == platform::ScenePhase::Did) ctx_.sys.scenes.isOverlay = true;
}

void slideView::hide(platform::ScenePhase phase) {
    if (phase == platform::ScenePhase::Will) ctx_.sys.scenes.isOverlay = false;
}

}  // namespace shell
