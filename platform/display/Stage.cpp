/*
 * Fits the content area to a screen, finds the objects under a point and routes touches to them.
 * touch() keeps one record per finger id, from Began until Ended or Cancelled. While a focused
 * object is alive it gets the events directly; otherwise each phase is hit tested afresh at the
 * finger's position. Listeners may remove objects or call back into the stage, so hit objects are
 * held during delivery and records are looked up again after it.
 */
#include "platform/display/Stage.h"

#include <cmath>

namespace platform {

ContentArea ContentArea::forScreen(int pixelWidth, int pixelHeight) {
    ContentArea a;
    a.pixelWidth = pixelWidth;
    a.pixelHeight = pixelHeight;
    const double r = static_cast<double>(pixelHeight) / pixelWidth;
    if (r > 1.5) {
        a.width = 320;
        a.height = std::ceil(320 * r);
    } else if (r < 1.5) {
        a.width = std::ceil(480 / r);
        a.height = 480;
    } else {
        a.width = 320;
        a.height = 480;
    }
    // Rounding up makes the area slightly off the screen's ratio, so the smaller scale is the one
    // that fits both sides. For 1080 by 1920 the area is 320 by 569, the scale about 3.374 and
    // offsetX about 0.1.
    a.scale = std::min(pixelWidth / a.width, pixelHeight / a.height);
    a.offsetX = (pixelWidth - a.width * a.scale) / 2;
    a.offsetY = (pixelHeight - a.height * a.scale) / 2;
    return a;
}

Stage::Stage(ContentArea area) : Group(Kind::Stage), area_(area) {}

void Stage::drawn(double now) {
    // Moved out first, so a callback that calls whenDrawn() waits for the next frame and does not
    // disturb this loop.
    auto due = std::move(whenDrawn_);
    whenDrawn_.clear();
    for (auto& fn : due) fn(now);
}

void Stage::collectHits(const DisplayObject& o, const Affine& toContent, Point p, bool clipOk,
                        std::vector<DisplayObject*>& out) const {
    // A group that fails this test hides its whole subtree from touches, even children that are
    // hit testable themselves.
    const bool eligible = (o.isVisible && o.alpha > 0) || o.isHitTestable;
    if (!eligible || !clipOk) return;
    if (o.isGroup()) {
        const auto& g = static_cast<const Group&>(o);
        bool inside = true;
        // Outside its box a container passes false down, so children that stick out of it are not
        // hit there.
        if (o.kind() == Kind::Container) inside = o.hitsSelf(toContent, p);
        const size_t before = out.size();
        const auto& kids = g.children();
        // Backwards, because the last child is drawn on top and hits are listed topmost first.
        for (size_t i = kids.size(); i-- > 0;) {
            collectHits(*kids[i], toContent * kids[i]->localTransform(), p, inside, out);
        }
        // A group has no area of its own here: it counts as hit only through a descendant, and the
        // stage is left out.
        if (out.size() > before && o.kind() != Kind::Stage) out.push_back(const_cast<DisplayObject*>(&o));
        return;
    }
    if (o.hitsSelf(toContent, p)) out.push_back(const_cast<DisplayObject*>(&o));
}

std::vector<DisplayObject*> Stage::hitTest(double x, double y) const {
    std::vector<DisplayObject*> out;
    collectHits(*this, localTransform(), {x, y}, true, out);
    return out;
}

bool Stage::deliverDown(const TouchEvent& e) {
    auto hits = hitTest(e.x, e.y);
    // Keep every hit object alive while listeners run (a listener may remove objects).
    std::vector<ObjectRef> keep;
    keep.reserve(hits.size());
    for (auto* h : hits) keep.push_back(h->shared_from_this());
    for (auto* h : hits) {
        // A listener that ran earlier in this loop may have removed the object.
        if (h->isRemoved() || !h->hasTouchListeners()) continue;
        if (h->deliverTouch(e)) return true;
    }
    return false;
}

void Stage::deliverTap(double x, double y) {
    auto hits = hitTest(x, y);
    std::vector<ObjectRef> keep;
    for (auto* h : hits) keep.push_back(h->shared_from_this());
    TapEvent t{x, y, 1, nullptr};
    for (auto* h : hits) {
        if (h->isRemoved() || !h->hasTapListeners()) continue;
        if (h->deliverTap(t)) return;
    }
}

void Stage::touch(TouchPhase phase, double x, double y, int id, double time) {
    // A second Began for the same id replaces the record and so drops its focus.
    if (phase == TouchPhase::Began) active_[id] = Active{x, y, true, {}, {}};
    auto it = active_.find(id);
    if (it == active_.end()) return;  // a move without a began
    Active& a = it->second;
    // Once lost, the tap stays lost even if the finger comes back. With a slop of 10, a move by
    // (6, 8) still taps and one by (6, 9) does not.
    if (std::hypot(x - a.xStart, y - a.yStart) > tapSlop) a.tapPossible = false;

    TouchEvent e{phase, x, y, a.xStart, a.yStart, time, id, nullptr};
    auto focused = a.focus.lock();
    // Both checks are needed: a removed object may still be owned elsewhere, so the weak pointer
    // alone could reach it.
    if (focused && a.focusLife.alive()) {
        focused->deliverTouch(e);
    } else {
        deliverDown(e);
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // Looked up again, since a listener may have changed active_ and left the earlier
        // reference dangling.
        auto again = active_.find(id);
        const bool tap = again != active_.end() && again->second.tapPossible && phase == TouchPhase::Ended;
        // Erased before the tap is delivered, so tap listeners find no active touch under this id.
        active_.erase(id);
        if (tap) deliverTap(x, y);
    }
}

void Stage::setFocus(DisplayObject* object, int touchId) {
    auto it = active_.find(touchId);
    if (it == active_.end()) return;
    if (!object) {
        it->second.focus.reset();
        it->second.focusLife = {};
        return;
    }
    it->second.focus = object->shared_from_this();
    it->second.focusLife = object->watch();
}

DisplayObject* Stage::focus(int touchId) const {
    auto it = active_.find(touchId);
    if (it == active_.end() || !it->second.focusLife.alive()) return nullptr;
    return it->second.focus.lock().get();
}

void Stage::takeFocus(DisplayObject* taker, const TouchEvent& current) {
    auto it = active_.find(current.id);
    if (it == active_.end() || !taker) return;
    Active& a = it->second;
    a.tapPossible = false;
    ObjectRef old = a.focus.lock();
    // With no focus set, the object whose listener is handling the event is the one to cancel.
    if (!old && current.target && !current.target->isRemoved()) old = current.target->shared_from_this();
    auto keepTaker = taker->shared_from_this();
    // The focus moves before Cancelled goes out, so the old object's listener already sees the
    // taker as focus.
    a.focus = keepTaker;
    a.focusLife = taker->watch();
    if (old && old.get() != taker && !old->isRemoved()) {
        TouchEvent cancel = current;
        cancel.phase = TouchPhase::Cancelled;
        old->deliverTouch(cancel);
    }
    TouchEvent began = current;
    began.phase = TouchPhase::Began;
    began.x = current.xStart;
    began.y = current.yStart;
    taker->deliverTouch(began);
    TouchEvent moved = current;
    moved.phase = TouchPhase::Moved;
    taker->deliverTouch(moved);
}

}  // namespace platform
