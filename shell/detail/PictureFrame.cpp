/*
 * Builds a grey masked group as a page block and fills it with a picture that may arrive much
 * later. The constructor ties a touch listener and an image load to that group; the load's
 * callback holds it only weakly, so a removed frame is not kept alive for its picture. The order
 * of the group's children is shared knowledge: the ground goes in first and the picture second,
 * and picture() relies on that.
 */
#include "shell/detail/PictureFrame.h"

#include "platform/widget/Scroller.h"
#include "shell/kit/CachedImage.h"
#include "shell/kit/PageFrame.h"

namespace shell {

namespace {

const platform::Color kFrameGrey = platform::Color::grey(0.5);
constexpr double kMaskShift = 20;

bool isIpad(const app::AppContext& ctx) {
    return ctx.sys.device.systemInfo().model.rfind("iPad", 0) == 0;
}

}  // namespace

PictureFrame::PictureFrame(app::AppContext& ctx, const std::string& photo, PictureFit fit) {
    const double w = ctx.globals.W, h = w * 2 / 3;
    block_.group = std::make_shared<platform::Group>();
    block_.height = h;

    frame_ = std::make_shared<platform::Group>();
    frame_->name = "pictureFrame";
    frame_->x = w / 2;
    frame_->y = h / 2;
    auto ground = std::make_shared<platform::Rect>(w, h);
    ground->setFillColor(kFrameGrey);
    frame_->insert(ground);
    const std::string mask = ctx.sys.files.path(platform::Dir::Resource, "graphicsCommon/mask-360x570.png");
    // With an empty path the frame is left uncut rather than given a mask without a file.
    if (!mask.empty()) frame_->mask = platform::Mask{mask, 1, 1, isIpad(ctx) ? 0 : kMaskShift, 0};
    block_.group->insert(frame_);

    // The frame keeps the touch until it turns into a vertical drag, which the page then follows.
    platform::Stage& stage = ctx.sys.stage;
    // A raw pointer, because the frame holds this listener: a shared one would make the frame own
    // itself.
    platform::Group* self = frame_.get();
    frame_->addTouchListener([&stage, self](const platform::TouchEvent& e) {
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

    std::weak_ptr<platform::Group> weakFrame = frame_;
    loadCachedImage(
        ctx, photo, CacheUse::Reuse,
        [&ctx, weakFrame, w, h, fit](std::shared_ptr<platform::Image> picture) {
            auto frame = weakFrame.lock();
            // Both tests are needed: frame() hands out shared pointers, so a frame already taken
            // off the display can still be alive.
            if (!frame || frame->isRemoved()) return;
            fadeInPhoto(ctx, *frame, picture, fit, w, h, "picture");
        },
        frame_->watch());
}

std::shared_ptr<platform::Image> PictureFrame::picture() const {
    // Child 0 is the ground, so fewer than two children means no picture has been drawn yet.
    if (!frame_ || frame_->numChildren() < 2) return nullptr;
    return std::dynamic_pointer_cast<platform::Image>(frame_->child(1));
}

void PictureFrame::remove() {
    if (!frame_) return;
    frame_->removeSelf();
    frame_.reset();
}

}  // namespace shell
