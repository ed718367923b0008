/*
 * Moves a content group within a fixed view by finger, glide or animation. A touch starts
 * Undecided and becomes Dragging or Across, or Released when the app moves the content during a
 * drag. Lifting leads to release(), which glides or settles, and frame() advances the motion until
 * motionStopped(). pos_ holds the offset, and applyPosition() carries it to the content, the bar
 * and onScrolled(). Hooks and listeners may remove the widget or start another motion, so the
 * state is checked again after many of these calls.
 */
#include "platform/widget/Scroller.h"

#include <algorithm>
#include <cmath>

#include "platform/widget/Theme.h"

namespace platform {
namespace {

// How far a finger must move before a single-axis widget inside another scroller decides
// whether the touch is its own or the other's.
constexpr double kDirectionSlop = 6;
// Points per ms above which a touch that stops a glide is only a stop.
constexpr double kCatchSpeed = 0.05;
constexpr double kBarThickness = 2.5;
constexpr double kBarMinLength = 16;
constexpr double kBarInset = 2;

}  // namespace

// Distances count from the touch's start and must exceed the threshold. With 10, a move of 4
// across and 12 down passes for Vertical and Any but not for Horizontal.
bool HandOver::passed(const TouchEvent& e) const {
    const double dx = std::abs(e.x - e.xStart), dy = std::abs(e.y - e.yStart);
    switch (axis) {
        case Axis::Vertical:
            return dy > threshold;
        case Axis::Horizontal:
            return dx > threshold;
        case Axis::Any:
            break;
    }
    return std::max(dx, dy) > threshold;
}

bool handTouchToScroller(const DisplayObject& child, const TouchEvent& e, const HandOver& rule) {
    // False leaves the touch with the child; true means the scroller has it and the child should
    // stop handling this event.
    if (e.phase != TouchPhase::Moved || !rule.passed(e)) return false;
    Scroller* scroller = findAncestor<Scroller>(&child);
    if (!scroller) return false;
    scroller->takeFocus(e);
    return true;
}

Scroller::Scroller(Platform& platform, Setup s)
    : Container(s.width, s.height),
      platform_(platform),
      horizontal_(s.horizontal),
      vertical_(s.vertical),
      hideScrollBar_(s.hideScrollBar),
      topPadding_(s.topPadding),
      bottomPadding_(s.bottomPadding),
      dragSlop_(s.dragSlop) {
    background_ = std::make_shared<Rect>(s.width, s.height);
    background_->anchorX = background_->anchorY = 0;
    if (s.backgroundColor) {
        background_->fill = *s.backgroundColor;
    } else {
        // Transparent, but the gaps between children still scroll.
        background_->isVisible = false;
        background_->isHitTestable = true;
    }
    // Insertion order is stacking order: background, content, then the bar on top.
    Group::insert(background_);
    content_ = std::make_shared<Group>();
    Group::insert(content_);
    bar_ = std::make_shared<RoundedRect>(kBarThickness, kBarMinLength, kBarThickness / 2);
    bar_->fill = theme::kScrollBar;
    bar_->alpha = 0;
    bar_->isVisible = !hideScrollBar_;
    Group::insert(bar_);
    layout();
    content_->x = viewLeft();
    content_->y = viewTop() + topPadding_;
    addTouchListener([this](const TouchEvent& e) { return handleTouch(e); });
}

bool Scroller::isDragging() const {
    return touch_.mode == Mode::Dragging;
}

Point Scroller::measured() const {
    // Cached because a single drag step asks for the size several times, and contentSize() may
    // have to measure the children.
    if (sizeDirty_) {
        size_ = contentSize();
        sizeDirty_ = false;
    }
    return size_;
}

scroll::Range Scroller::rangeX() const {
    if (!horizontal_) return {0, 0};
    // A view of 300 over content of 800 ranges from -500 to 0; content that fits gives 0 to 0 and
    // cannot scroll.
    return {std::min(0.0, width() - measured().x), 0};
}

scroll::Range Scroller::rangeY() const {
    if (!vertical_) return {0, 0};
    // The paddings scroll with the content: height 480, content 600 and paddings of 20 each give a
    // minimum of -160.
    const double extent = topPadding_ + measured().y + bottomPadding_;
    return {std::min(0.0, height() - extent), 0};
}

bool Scroller::outOfRange() const {
    return !rangeX().contains(pos_.x) || !rangeY().contains(pos_.y);
}

// ---- touch

bool Scroller::handleTouch(const TouchEvent& e) {
    // Keeps the widget alive to the end of this call even if a hook or the listener drops the last
    // reference.
    auto keep = shared_from_this();
    const bool ours = touch_.mode != Mode::None && e.id == touch_.id;
    switch (e.phase) {
        case TouchPhase::Began:
            // One finger at a time, while the first is still ours.
            if (touch_.mode != Mode::None && e.id != touch_.id && platform_.stage.focus(touch_.id) == this)
                return true;
            beginTouch(e);
            break;
        case TouchPhase::Moved:
            if (!ours) return true;
            if (moveTouch(e)) return true;  // handed on: the listener has seen the cancel
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (!ours) return true;
            endTouch(e, e.phase == TouchPhase::Cancelled);
            break;
    }
    if (listener && !isRemoved()) {
        // The copy lets the listener assign a new one while it runs.
        auto fn = listener;
        fn(e);
    }
    return true;
}

void Scroller::beginTouch(const TouchEvent& e) {
    platform_.stage.setFocus(this, e.id);
    // Children may have changed since the last touch, so the ranges are measured afresh.
    sizeDirty_ = true;
    // Catching the content in full motion stops it and selects nothing; the slow end of a glide
    // does not count, so that a tap there still presses what it touches.
    const bool stopped = motion_ == Motion::Animate ||
                         (motion_ == Motion::Glide && std::hypot(velocity_.x, velocity_.y) > kCatchSpeed);
    if (motion_ != Motion::Idle) {
        motion_ = Motion::Idle;
        velocity_ = {0, 0};
        tween_ = {};
        stopFrames();
    }
    // The content offset and finger position stored here are the base for the whole drag; dragTo()
    // adds the finger's total travel to them.
    touch_ = Touch{Mode::Undecided, e.id, pos_, {e.x, e.y}, stopped};
    tracker_.reset();
    tracker_.add(platform_.loop.now(), {e.x, e.y});
    // Set by takeFocus(): another widget has already decided that this is a scroll, so dragging
    // starts without the slop test and without onTouchBegan().
    if (takingOver_) {
        takingOver_ = false;
        touch_.mode = Mode::Dragging;
        showBar();
        return;
    }
    onTouchBegan(e, stopped);
}

bool Scroller::moveTouch(const TouchEvent& e) {
    tracker_.add(platform_.loop.now(), {e.x, e.y});
    if (touch_.mode == Mode::Undecided) {
        const double dx = std::abs(e.x - touch_.fingerStart.x), dy = std::abs(e.y - touch_.fingerStart.y);
        const bool singleAxis = horizontal_ != vertical_;
        Scroller* cross = singleAxis ? crossAxisAncestor() : nullptr;
        // Inside a cross-axis scroller even a dragSlop_ of 0 becomes 6, which gives the finger
        // time to show its direction.
        const double slop = cross ? std::max(dragSlop_, kDirectionSlop) : dragSlop_;
        if (std::max(dx, dy) <= slop) return false;
        const double along = vertical_ ? dy : dx, across = vertical_ ? dx : dy;
        // In a vertical widget, 9 points across and 3 down count as across; an exact diagonal
        // stays with this widget.
        if (singleAxis && across > along) {
            if (cross) {
                cross->takeFocus(e);  // this widget gets the cancelled phase meanwhile
                return true;
            }
            // With no scroller to take it, a subclass may claim the sideways move, and the rest of
            // the touch goes to onCrossMove(). If it declines, an ordinary drag starts.
            if (onCrossMove(e)) {
                touch_.mode = Mode::Across;
                return false;
            }
        }
        startDrag(e);
        return false;
    }
    if (touch_.mode == Mode::Across) {
        onCrossMove(e);
    } else if (touch_.mode == Mode::Dragging) {
        dragTo(e);
    }
    return false;
}

void Scroller::startDrag(const TouchEvent& e) {
    touch_.mode = Mode::Dragging;
    showBar();
    onDragStarted(e);
    // The hook may have called jumpTo() or animateTo(), which set Released; dragging on would
    // overwrite that position.
    if (isRemoved() || touch_.mode != Mode::Dragging) return;
    dragTo(e);
}

void Scroller::dragTo(const TouchEvent& e) {
    // An axis that does not scroll keeps its current offset.
    Point p = pos_;
    if (horizontal_)
        p.x = scroll::dragPosition(touch_.startPos.x, e.x - touch_.fingerStart.x, rangeX(), isBounceEnabled);
    if (vertical_)
        p.y = scroll::dragPosition(touch_.startPos.y, e.y - touch_.fingerStart.y, rangeY(), isBounceEnabled);
    pos_ = p;
    applyPosition();
}

void Scroller::endTouch(const TouchEvent& e, bool cancelled) {
    // Cleared before any hook runs, so isDragging() is already false in them and a new motion sees
    // no active touch.
    const Touch t = touch_;
    touch_ = Touch{};
    if (t.mode == Mode::Dragging) {
        // A cancelled drag passes zero speed, so it never flings but still returns from past an
        // end.
        release(cancelled ? Point{0, 0} : tracker_.velocity(platform_.loop.now()));
        return;
    }
    if (t.mode == Mode::Released) return;  // the app moved the content during the drag
    onTouchEnded(e, cancelled);
    // onTouchEnded() may have started an animation, as the picker does for a tap; it must not be
    // replaced here.
    if (isRemoved() || motion_ != Motion::Idle) return;
    if (outOfRange()) {
        returnIntoRange();
    } else if (t.stoppedMotion) {
        // beginTouch() halted the motion without calling onMotionEnded(), so the end is announced
        // now. The picker relies on this to snap after a catch.
        motionStopped();
    } else {
        fadeBar();
    }
}

void Scroller::takeFocus(const TouchEvent& e) {
    // The flag holds only during the stage call, where beginTouch() reads it, and is cleared after
    // so that no later touch inherits it.
    takingOver_ = true;
    platform_.stage.takeFocus(this, e);
    takingOver_ = false;
}

Scroller* Scroller::crossAxisAncestor() const {
    for (Group* p = parent(); p; p = p->parent()) {
        auto* s = dynamic_cast<Scroller*>(p);
        if (!s) continue;
        // An ancestor that scrolls both ways also qualifies.
        if ((vertical_ && s->horizontal_) || (horizontal_ && s->vertical_)) return s;
    }
    return nullptr;
}

// ---- motion

void Scroller::release(Point v) {
    // Friction of 0 or less turns flings off.
    if (friction <= 0) v = {0, 0};
    if (!horizontal_) v.x = 0;
    if (!vertical_) v.y = 0;
    velocity_ = v;
    if (std::abs(v.x) < scroll::kStopSpeed && std::abs(v.y) < scroll::kStopSpeed) {
        velocity_ = {0, 0};
        if (outOfRange()) {
            returnIntoRange();
        } else {
            motionStopped();
        }
        return;
    }
    motion_ = Motion::Glide;
    ensureFrames();
}

void Scroller::returnIntoRange() {
    // An axis already within its range keeps its offset; only the one past an end moves.
    animateTo({rangeX().clamp(pos_.x), rangeY().clamp(pos_.y)}, scroll::kReturnTime, {});
}

// Stops without onMotionEnded() and drops a pending onComplete. The target is clamped here, unlike
// in animateTo(), whose callers must pass a position in range.
void Scroller::jumpTo(Point p) {
    if (touch_.mode == Mode::Dragging) touch_.mode = Mode::Released;
    motion_ = Motion::Idle;
    velocity_ = {0, 0};
    tween_ = {};
    stopFrames();
    pos_ = {rangeX().clamp(p.x), rangeY().clamp(p.y)};
    applyPosition();
}

void Scroller::animateTo(Point p, double time, std::function<void()> onComplete) {
    // The finger loses hold of the content: its later moves are ignored and its lift starts no
    // glide.
    if (touch_.mode == Mode::Dragging) touch_.mode = Mode::Released;
    velocity_ = {0, 0};
    if (time <= 0) {
        motion_ = Motion::Idle;
        tween_ = {};
        pos_ = p;
        applyPosition();
        if (isRemoved()) return;
        motionStopped();
        if (onComplete && !isRemoved()) onComplete();
        return;
    }
    // Starting from pos_ lets a new animation continue smoothly from the middle of an old one,
    // whose onComplete is discarded unrun.
    tween_ = Tween{pos_, p, platform_.loop.now(), time, std::move(onComplete)};
    motion_ = Motion::Animate;
    showBar();
    ensureFrames();
}

void Scroller::scrollToPosition(ScrollToPosition to) {
    sizeDirty_ = true;
    // An axis left unset stays where it is, which is how scrollToY() moves only one.
    Point target{to.x ? rangeX().clamp(*to.x) : pos_.x, to.y ? rangeY().clamp(*to.y) : pos_.y};
    animateTo(target, to.time, std::move(to.onComplete));
}

void Scroller::scrollToY(ScrollToY to) {
    scrollToPosition({std::nullopt, to.y, to.time, std::move(to.onComplete)});
}

void Scroller::frame(double now) {
    const double dt = now - lastFrame_;
    lastFrame_ = now;
    if (dt <= 0) return;
    auto keep = shared_from_this();
    if (motion_ == Motion::Glide) {
        // Both steps are run into separate results, because joining the calls with || would skip
        // the second axis while the first still moves.
        const bool mx = scroll::glideStep(pos_.x, velocity_.x, dt, friction, rangeX(), isBounceEnabled);
        const bool my = scroll::glideStep(pos_.y, velocity_.y, dt, friction, rangeY(), isBounceEnabled);
        applyPosition();
        // onScrolled() may have jumped or begun an animation, and ending the glide here would
        // cancel it.
        if (isRemoved() || motion_ != Motion::Glide) return;
        if (!mx && !my) {
            velocity_ = {0, 0};
            if (outOfRange()) {
                returnIntoRange();
            } else {
                motionStopped();
            }
        }
    } else if (motion_ == Motion::Animate) {
        const double t = std::min(1.0, (now - tween_.start) / tween_.duration);
        // Fast at first, then slowing: at half the time k is 0.75, so a move from 0 to -100 stands
        // at -75.
        const double k = ease(Easing::OutQuad, t);
        pos_ = {tween_.from.x + (tween_.to.x - tween_.from.x) * k,
                tween_.from.y + (tween_.to.y - tween_.from.y) * k};
        applyPosition();
        if (isRemoved() || motion_ != Motion::Animate) return;
        if (t >= 1) {
            // Taken out before the tween is reset, since motionStopped() may start another
            // animation that fills tween_ again.
            auto done = std::move(tween_.onComplete);
            tween_ = {};
            motionStopped();
            if (done && !isRemoved()) done();
        }
    } else {
        stopFrames();
    }
}

void Scroller::motionStopped() {
    motion_ = Motion::Idle;
    stopFrames();
    fadeBar();
    // The hook runs last, when the state is already idle, so a motion it starts is not undone by
    // the lines above.
    onMotionEnded();
}

void Scroller::ensureFrames() {
    // Restarting the clock keeps the first step from covering the idle time since the previous
    // motion.
    lastFrame_ = platform_.loop.now();
    if (frameListener_ != 0 && platform_.loop.hasFrameListener(frameListener_)) return;
    frameListener_ = platform_.loop.addFrameListener([this](double now) { frame(now); }, watch());
}

void Scroller::stopFrames() {
    if (frameListener_ == 0) return;
    platform_.loop.removeFrameListener(frameListener_);
    frameListener_ = 0;
}

// ---- drawing

void Scroller::layout() {
    background_->x = viewLeft();
    background_->y = viewTop();
    background_->setSize(width(), height());
}

void Scroller::applyPosition() {
    layout();
    content_->x = viewLeft() + pos_.x;
    content_->y = viewTop() + topPadding_ + pos_.y;
    updateBar();
    onScrolled();
}

void Scroller::updateBar() {
    if (hideScrollBar_) return;
    const Point size = measured();
    const bool vertical = vertical_;
    // A widget that scrolls both ways shows its vertical bar only.
    const double view = vertical ? height() : width();
    const double extent = vertical ? topPadding_ + size.y + bottomPadding_ : size.x;
    if (extent <= view + 0.5) {
        bar_->isVisible = false;
        return;
    }
    bar_->isVisible = true;
    const double track = view - 2 * kBarInset;
    // A view of 200 over an extent of 800 has a track of 196 and a bar of 49. At offset 300 of
    // 600, along is 2 + 73.5 + 24.5 = 100, the middle.
    const double len = std::max(kBarMinLength, track * view / extent);
    const double offset = vertical ? -pos_.y : -pos_.x;
    // The clamp holds the bar within its track while the content is past an end.
    const double frac = std::clamp(offset / (extent - view), 0.0, 1.0);
    const double along = kBarInset + frac * (track - len) + len / 2;
    if (vertical) {
        bar_->setSize(kBarThickness, len);
        bar_->x = viewLeft() + width() - kBarInset - kBarThickness / 2;
        bar_->y = viewTop() + along;
    } else {
        bar_->setSize(len, kBarThickness);
        bar_->x = viewLeft() + along;
        bar_->y = viewTop() + height() - kBarInset - kBarThickness / 2;
    }
}

void Scroller::showBar() {
    if (hideScrollBar_) return;
    // A fade still waiting or running would otherwise go on to hide the bar during the new motion.
    platform_.transitions.cancelAll(bar_.get());
    bar_->alpha = 1;
    updateBar();
}

void Scroller::fadeBar() {
    if (hideScrollBar_ || bar_->alpha <= 0) return;
    // Replacing an earlier fade restarts the wait: the bar stays for 400 ms, then fades over 300.
    platform_.transitions.cancelAll(bar_.get());
    TransitionParams fade;
    fade.time = 300;
    fade.delay = 400;
    fade.alpha = 0;
    platform_.transitions.to(bar_, std::move(fade));
}

}  // namespace platform
