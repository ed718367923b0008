/*
 * Builds a masked group with a grey ground and puts a picture into it, read at once from the
 * temporary directory or after a download into that same directory. Both ways end in drawPhoto,
 * and both use the file name that extractImageName takes from the address, so a picture fetched
 * once is found again under the same name. The download callback holds the group weakly, so a
 * group that is gone or removed gets no picture.
 */
#include "screens/news/NewsPhoto.h"

#include "app/kit/ImageNames.h"
#include "platform/display/Shapes.h"
#include "platform/widget/Scroller.h"
#include "shell/overlays/WebAddress.h"

namespace screens::news {

namespace {

using platform::Dir;

constexpr double kMaskShift = 20;
constexpr const char* kPhotoName = "newsPhoto";

// A prefix test: rfind from position 0 matches only at the start, so "iPad13,4" passes and
// "iPhone14,5" does not.
bool isIpad(const app::AppContext& ctx) {
    return ctx.sys.device.systemInfo().model.rfind("iPad", 0) == 0;
}

void drawPhoto(app::AppContext& ctx, platform::Group& area, const std::string& file, double w, double h) {
    auto photo = platform::Image::load(ctx.sys.files.path(Dir::Temporary, file));
    // Width and height are divisors below, so an unreadable or zero-sized picture stops here and
    // the grey ground stays.
    if (!photo || photo->width() <= 0 || photo->height() <= 0) return;
    // The two scales are independent: a 720 by 720 picture in a 360 by 240 area gets 0.5 across
    // and 0.33 down.
    photo->xScale = w / photo->width();
    photo->yScale = h / photo->height();
    photo->x = photo->y = 0;
    photo->alpha = 0;
    photo->name = kPhotoName;
    area.insert(photo);
    ctx.sys.transitions.to(photo, {.time = NewsPhoto::kFade, .alpha = 1});
}

}  // namespace

NewsPhoto::NewsPhoto(app::AppContext& ctx, const std::string& photoUrl, double top) {
    const double w = ctx.globals.W;
    height_ = w * 2 / 3;
    area_ = std::make_shared<platform::Group>();
    area_->name = "newsPhotoArea";
    // The group is placed by its centre, because ground and photo lie centred on its origin. With
    // a width of 360 the height is 240 and the centre sits at (180, top + 120).
    area_->x = w / 2;
    area_->y = top + height_ / 2;
    auto ground = std::make_shared<platform::Rect>(w, height_);
    ground->setFillColor(platform::Color::grey(0.5));
    area_->insert(ground);
    const std::string mask = ctx.sys.files.path(Dir::Resource, "graphicsCommon/mask-360x570.png");
    if (!mask.empty()) area_->mask = platform::Mask{mask, 1, 1, isIpad(ctx) ? 0 : kMaskShift, 0};

    // The area keeps the touch until it turns into a vertical drag, which the page then follows.
    platform::Stage& stage = ctx.sys.stage;
    // A raw pointer, since a shared_ptr kept in the group's own listener would make the group hold
    // itself alive.
    platform::Group* self = area_.get();
    area_->addTouchListener([&stage, self](const platform::TouchEvent& e) {
        switch (e.phase) {
            case platform::TouchPhase::Began:
                stage.setFocus(self, e.id);
                break;
            case platform::TouchPhase::Moved:
                platform::handTouchToScroller(*self, e, {kDragToPage, platform::Axis::Vertical});
                break;
            case platform::TouchPhase::Ended:
                stage.setFocus(nullptr, e.id);
                break;
            case platform::TouchPhase::Cancelled:  // the page has taken the touch, and the focus
                break;
        }
        return true;
    });

    const std::string file = app::extractImageName(photoUrl);
    // Without a file name there is nothing to look up or to store a download under.
    if (file.empty()) return;
    if (ctx.sys.files.exists(Dir::Temporary, file)) {
        drawPhoto(ctx, *area_, file, w, height_);
        return;
    }
    const std::optional<std::string> address = shell::webAddress(photoUrl);
    if (!address) return;
    std::weak_ptr<platform::Group> weak = area_;
    const double h = height_;
    ctx.sys.http.download(
        *address, Dir::Temporary, file,
        [&ctx, weak, file, w, h](const platform::DownloadEvent& e) {
            // Progress events and failures come through here too and draw nothing.
            if (e.phase != platform::DownloadEvent::Phase::Ended || e.isError) return;
            auto area = weak.lock();
            if (!area || area->isRemoved()) return;
            drawPhoto(ctx, *area, file, w, h);
        },
        area_->watch());
}

// Finds the picture by the name drawPhoto gave it, so the result is null while a download is still
// running.
std::shared_ptr<platform::Image> NewsPhoto::photo() const {
    if (!area_) return nullptr;
    for (const auto& c : area_->children())
        if (c && c->name == kPhotoName) return std::dynamic_pointer_cast<platform::Image>(c);
    return nullptr;
}

// A second call does nothing. Dropping area_ also makes photo() return null.
void NewsPhoto::remove() {
    if (!area_) return;
    area_->removeSelf();
    area_.reset();
}

}  // namespace screens::news
