// The motion of the side menu: the drag handler `switchmenu` that every screen puts on the scene
// stage, the toggle `action_btnMenu` of the menu buttons, the dim catcher over the pushed-aside
// screen, and the pictogram animation that follows the stage.

#include <algorithm>

#include "platform/display/Shapes.h"
#include "platform/native/NativeView.h"
#include "shell/kit/Header.h"
#include "shell/sidemenu/SideMenu.h"

namespace shell {

using platform::Easing;
using platform::TouchPhase;

// Cancels whatever moves the stage before it starts, so two slides never pull at the same x. With
// a time of 0 or less the stage jumps and `done` runs before this call returns; otherwise `done`
// runs when the transition completes, so callers must not count on either timing.
void SideMenu::slideStage(double x, double time, Easing easing, std::function<void()> done) {
    const auto& stage = ctx.sys.scenes.stageGroupRef();
    ctx.sys.transitions.cancelAll(stage.get());
    if (time <= 0) {
        stage->x = x;
        if (done) done();
        return;
    }
    platform::TransitionParams p;
    p.time = time;
    p.x = x;
    p.easing = easing;
    p.onComplete = std::move(done);
    ctx.sys.transitions.to(stage, std::move(p));
}

void SideMenu::showSearchField() {
    if (auto& field = searchfieldmenu_) {
        field->x = kSearchFieldX;
        field->y = statusBar() + 75;
    }
}

// Only x changes here and in `hideSearchField`; y stays as it was until `showSearchField` sets
// both again.
void SideMenu::parkSearchField() {
    if (auto& field = searchfieldmenu_) field->x = kParkedX;
}

void SideMenu::hideSearchField() {
    if (auto& field = searchfieldmenu_) field->x = kHiddenX;
}

// The catcher, the flag and the search field change at once, while the stage still needs 500 ms to
// get home. The screen is therefore free of the catcher before the slide ends.
void SideMenu::close() {
    platform::TransitionParams slide;
    slide.time = 500;
    slide.x = 0;
    slide.easing = Easing::InOutExpo;
    ctx.sys.transitions.to(ctx.sys.scenes.stageGroupRef(), slide);
    removeCatcher();
    menuIsOpen_ = false;
    parkSearchField();
}

void SideMenu::scrollList(double y, double time) {
    if (auto& list = myMenuScrollview_) list->scrollToY({y, time, {}});
}

// Slides in two legs: the stage first runs out until only 20 units of it remain on screen (x = 300
// for a width of 320), then comes back to 0. `arrive` is called just after the return leg starts,
// so what it changes happens while the stage is almost out of view.
void SideMenu::leaveThroughMenu(bool scrollListBack, std::function<void()> arrive) {
    removeCatcher();
    std::weak_ptr<SideMenu> weak = weak_from_this();
    slideStage(ctx.globals.W - 20, 400, Easing::OutExpo, [weak, scrollListBack, arrive] {
        auto self = weak.lock();
        if (!self) return;
        if (scrollListBack) self->scrollList(0, 300);
        self->slideStage(0, 500, Easing::InOutExpo);
        if (arrive) arrive();
    });
    menuIsOpen_ = false;
    parkSearchField();
}

// ---- The drag handler ------------------------------------------------------------------------

bool SideMenu::switchmenu(const platform::TouchEvent& e) {
    platform::Stage& stage = ctx.sys.stage;
    platform::Group& sceneStage = ctx.sys.scenes.stageGroup();
    const bool focused = stage.focus(e.id) == &sceneStage;
    switch (e.phase) {
        case TouchPhase::Began:
            stage.setFocus(&sceneStage, e.id);
            // Both start positions are kept because each move is computed from them and not from
            // the previous move.
            dragTouchX_ = e.x;
            dragStageX_ = stageX();
            ctx.sys.native.setKeyboardFocus(nullptr);
            break;
        case TouchPhase::Moved:
            if (!focused) break;
            // The finger takes over from a slide under way.
            ctx.sys.transitions.cancelAll(&sceneStage);
            // Measured from the start of the drag, so clamping loses nothing: with the stage at 0
            // and the touch begun at x = 50, a finger at 120 puts the stage at 70, if that is
            // within kOpenX, and back at 50 puts it at 0 again.
            sceneStage.x = std::clamp(dragStageX_ + (e.x - dragTouchX_), 0.0, kOpenX);
            // The exact comparison of doubles holds because `clamp` returns kOpenX itself once the
            // finger reaches or passes it.
            if (sceneStage.x == kOpenX) {
                showSearchField();
            } else {
                parkSearchField();
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (!focused) break;
            snapAfterDrag();
            stage.setFocus(nullptr, e.id);
            break;
    }
    return true;
}

// Finishes a drag by position alone, whatever the speed: beyond kSnapX the menu opens, at kSnapX
// or less it closes.
void SideMenu::snapAfterDrag() {
    std::weak_ptr<SideMenu> weak = weak_from_this();
    if (stageX() > kSnapX) {
        slideStage(kOpenX, 200, Easing::InOutExpo, [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->makeCatcher();
            self->menuIsOpen_ = true;
            self->showSearchField();
            self->scrollList(0, 300);
        });
        // Set before the slide ends, so that a press on the menu button during these 200 ms
        // already takes the closing path of `action_btnMenu`.
        menuIsOpen_ = true;
    } else {
        slideStage(0, 200, Easing::InOutExpo);
        menuIsOpen_ = false;
        parkSearchField();
    }
}

// The stored handle makes a second call do nothing, so a drag is not handled twice. If the menu is
// gone the listener returns false and leaves the touch to others.
void SideMenu::addSwitchmenu() {
    if (switchmenuListener_) return;
    std::weak_ptr<SideMenu> weak = weak_from_this();
    switchmenuListener_ = ctx.sys.scenes.stageGroup().addTouchListener([weak](const platform::TouchEvent& e) {
        auto self = weak.lock();
        return self ? self->switchmenu(e) : false;
    });
}

void SideMenu::removeSwitchmenu() {
    if (!switchmenuListener_) return;
    ctx.sys.scenes.stageGroup().removeTouchListener(*switchmenuListener_);
    switchmenuListener_.reset();
}

// ---- The toggle -------------------------------------------------------------------------------

void SideMenu::action_btnMenu() {
    // When opening, the flag turns true only as the slide arrives, so another press within the 400
    // ms starts the opening slide again. When closing, it turns false at once.
    if (!menuIsOpen_) {
        ctx.sys.native.setKeyboardFocus(nullptr);
        std::weak_ptr<SideMenu> weak = weak_from_this();
        slideStage(kOpenX, 400, Easing::InOutExpo, [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->makeCatcher();
            self->menuIsOpen_ = true;
            self->showSearchField();
        });
        return;
    }
    slideStage(0, 400, Easing::InOutExpo);
    menuIsOpen_ = false;
    parkSearchField();
    scrollList(-100, 300);
}

// ---- The dim catcher --------------------------------------------------------------------------

void SideMenu::makeCatcher() {
    removeCatcher();
    auto catcher = std::make_shared<platform::Rect>(ctx.globals.W, ctx.globals.H);
    catcher->name = "invisiblePage";
    catcher->anchorX = 0;
    catcher->anchorY = 0;
    // Placed where the stage stands now and not tied to it, so the catcher must be made after the
    // opening slide has arrived; made earlier, it would cover the menu.
    catcher->x = stageX();
    catcher->y = 0;
    catcher->setFillColor({0, 0, 0, 1});
    catcher->alpha = 0;
    catcher->isHitTestable = true;
    std::weak_ptr<SideMenu> weak = weak_from_this();
    // A raw pointer, because the catcher holds this listener: capturing the shared pointer would
    // make it own itself and never be freed.
    platform::DisplayObject* self = catcher.get();
    catcher->addTouchListener([weak, self](const platform::TouchEvent& e) {
        auto menu = weak.lock();
        if (!menu) return true;
        if (e.phase == TouchPhase::Began) {
            menu->ctx.sys.stage.setFocus(self, e.id);
        } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            menu->ctx.sys.stage.setFocus(nullptr, e.id);
            // The end of a touch and the tap listener below may both get here for one gesture;
            // `closeByCatcher` ignores the second call.
            menu->closeByCatcher();
        }
        return true;
    });
    catcher->addTapListener([weak](const platform::TapEvent&) {
        if (auto menu = weak.lock()) menu->closeByCatcher();
        return true;
    });
    ctx.sys.stage.insert(catcher);
    platform::TransitionParams fade;
    fade.time = 500;
    fade.alpha = 0.3;
    fade.easing = Easing::InOutExpo;
    ctx.sys.transitions.to(catcher, fade);
    invisiblePage_ = catcher;
}

void SideMenu::removeCatcher() {
    if (!invisiblePage_) return;
    invisiblePage_->removeSelf();
    invisiblePage_.reset();
}

// Unlike `removeCatcher`, which takes the rectangle off at once, this empties the member first and
// removes the object later. The posted function holds its own pointer, so the right catcher goes
// even if a new one has been made in the meantime.
void SideMenu::closeByCatcher() {
    auto catcher = invisiblePage_;
    if (!catcher) return;  // closes once
    invisiblePage_.reset();
    // The catcher goes once this touch is over, so that the tap that ends it is still its own and
    // does not reach the screen beneath.
    ctx.sys.loop.post([catcher] { catcher->removeSelf(); });
    menuIsOpen_ = false;
    slideStage(0, 400, Easing::InOutExpo);
    parkSearchField();
    scrollList(0, 300);
}

// ---- The pictogram animation ------------------------------------------------------------------

void SideMenu::startIconAnimation() {
    for (auto& [index, weak] : rowPictos_) {
        if (auto picto = weak.lock()) {
            picto->xScale = picto->yScale = 0.1;
            picto->alpha = 0;
        }
    }
    lastTickX_ = 0;
    // Ends the timer of an earlier start, so that repeated calls leave one timer running.
    ctx.sys.loop.cancel(animationTimer_);
    std::weak_ptr<SideMenu> weak = weak_from_this();
    platform::TimerOptions every;
    every.iterations = 0;
    every.owner = life_.watch();
    // A tick has something to do only once the stage crossed the pictograms' x since the last one.
    every.hasWork = [weak] {
        auto self = weak.lock();
        return self && self->pictosCrossed();
    };
    animationTimer_ = ctx.sys.loop.after(
        100,
        [weak](int, platform::TimerHandle) {
            if (auto self = weak.lock()) self->animationTick();
        },
        every);
}

// Compares the side of kPictoX the stage is on now with its side at the last tick. A stage that
// crosses and returns between two ticks counts as not having moved.
bool SideMenu::pictosCrossed() const {
    return (stageX() >= kPictoX) != (lastTickX_ >= kPictoX);
}

void SideMenu::animationTick() {
    const bool shown = stageX() >= kPictoX;
    const bool crossed = pictosCrossed();
    // Must follow `pictosCrossed`, which reads the old value; stored first, it would make each
    // tick look like no crossing.
    lastTickX_ = stageX();
    if (!crossed) return;
    for (auto& [index, weak] : rowPictos_) {
        auto picto = weak.lock();
        if (!picto || picto->isRemoved()) continue;
        platform::TransitionParams p;
        if (shown) {
            // They pop in one after the other from the top.
            p.delay = 30.0 * static_cast<double>(index);
            p.time = 400;
            p.xScale = p.yScale = 1;
            p.easing = Easing::OutBack;
            // Opacity gets its own transition because it must not follow the 400 ms growth: after
            // the same delay it jumps to 1 within 1 ms. The pictogram with index 3 thus appears at
            // 90 ms and then grows.
            platform::TransitionParams opaque;
            opaque.delay = p.delay;
            opaque.time = 1;
            opaque.alpha = 1;
            ctx.sys.transitions.to(picto, opaque);
        } else {
            // On the way out there is no stagger: the pictograms shrink and fade together, back to
            // the state `startIconAnimation` gave them.
            p.delay = 30;
            p.time = 100;
            p.xScale = p.yScale = 0.1;
            p.alpha = 0;
        }
        ctx.sys.transitions.to(picto, p);
    }
}

}  // namespace shell
