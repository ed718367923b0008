/*
 * Draws the parts that screens have in common and does their shared bookkeeping, leaving the rest
 * to hooks such as prepare(), drawContent() and didShow(). A FrameOptions value, often started
 * from one of the presets, decides which parts appear and which shared scene state is written.
 * create() builds the view from back to front, show() sets the scene flags and the drag handler
 * once the screen is up, and hide() takes them back as it begins to leave.
 */
#include "shell/frames/ScreenFrame.h"

#include "app/scene/SceneNames.h"
#include "shell/frames/HeaderButtons.h"
#include "shell/kit/PageFrame.h"

namespace shell {

FrameOptions FrameOptions::menuScreen() {
    FrameOptions f;
    f.returnTo = app::scene::PAGE_Accueil;
    f.dragHandler = true;
    return f;
}

FrameOptions FrameOptions::menuScreenBackHome() {
    FrameOptions f = menuScreen();
    f.back = BackArrow{app::scene::PAGE_Accueil, 400};
    return f;
}

FrameOptions FrameOptions::overlay() {
    FrameOptions f;
    f.picto = Picto::Beneath;
    f.menuButton = false;
    f.closeFade = 250;
    f.overlayFlag = true;
    return f;
}

std::string ScreenFrame::pictoScene() const {
    switch (frame_.picto) {
        case FrameOptions::Picto::Own:
            return name();
        case FrameOptions::Picto::Beneath:
            // Takes the name from the scene manager, so the header carries the picto of the
            // current scene instead of the overlay's own.
            return ctx_.sys.scenes.currentSceneName();
        case FrameOptions::Picto::None:
            break;
    }
    return {};
}

void ScreenFrame::create(platform::Group& view, const platform::Params& params) {
    // Runs before headerText() and the drawing steps, so they can use what it has set up from the
    // params.
    prepare(params);
    if (frame_.whiteStage) ctx_.sys.stage.background = platform::Color{1, 1, 1, 1};
    auto page = createbackground(ctx_);
    if (frame_.pageGrey != 1) page->setFillColor(platform::Color::grey(frame_.pageGrey));
    view.insert(page);
    drawBackdrop(view);
    view.insert(createbordermenu(ctx_));

    const HeaderText text = headerText(params);
    head_ = createhead(ctx_, text.title, pictoScene(), text.hidePicto, text.color);
    // The bar's y is its centre, so half the height is added: centre 45 and height 50 give 70. Set
    // before drawContent(), which can then place things below the header.
    headerBottom_ = head_->titleBar->y + head_->titleBar->height() / 2;
    view.insert(head_);
    if (frame_.menuButton) {
        auto menu = createbtnmenu(ctx_);
        view.insert(menu);
        // Depends on the menu button for its x, so a frame with menuButton off gets no back arrow
        // even when back is set.
        if (frame_.back) {
            view.insert(makeBackArrow(ctx_, menu->x, [this, back = *frame_.back] { goBack(back); }));
        }
    }
    // Tests whether a fade time is present, not its value: a time of 0 still draws the button.
    if (frame_.closeFade) view.insert(makeCloseButton(ctx_, [this] { close(); }));

    drawContent(view, params);
}

void ScreenFrame::show(platform::ScenePhase phase, const platform::Params& params) {
    if (phase == platform::ScenePhase::Will) {
        willShow(params);
        return;
    }
    const app::ScreenRow* row = ctx_.screenTable.find(name());
    if (row && !row->analytics.empty() && ctx_.config.firebaseAnalyticsEnabled) {
        ctx_.sys.device.logEvent("view_item_list", {{"item_category", std::string(row->analytics)}});
    }
    if (frame_.overlayFlag) ctx_.sys.scenes.isOverlay = true;
    if (frame_.returnTo) ctx_.sys.scenes.returnTo = *frame_.returnTo;
    if (frame_.dragHandler) ctx_.ports.sideMenu->addSwitchmenu();
    didShow(params);
}

void ScreenFrame::hide(platform::ScenePhase phase) {
    if (phase == platform::ScenePhase::Did) {
        didHide();
        return;
    }
    // Undoes show() before willHide() runs. returnTo is not reset here; it holds until something
    // else writes it.
    if (frame_.overlayFlag) ctx_.sys.scenes.isOverlay = false;
    if (frame_.dragHandler) ctx_.ports.sideMenu->removeSwitchmenu();
    willHide();
}

void ScreenFrame::goBack(const BackArrow& arrow) {
    ctx_.sys.scenes.gotoScene(arrow.scene, {platform::Effect::SlideRight, arrow.time});
}

void ScreenFrame::logSelectContent(const std::string& contentType, const std::string& itemId) const {
    if (!ctx_.config.firebaseAnalyticsEnabled) return;
    ctx_.sys.device.logEvent("select_content", {{"content_type", contentType}, {"item_id", itemId}});
}

void ScreenFrame::close() {
    // A frame without a fade time can still be closed from code, with a time of 0.
    ctx_.sys.scenes.hideOverlay(platform::Effect::Fade, frame_.closeFade.value_or(0));
}

}  // namespace shell
