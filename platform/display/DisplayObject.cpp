/*
 * Implements the display tree: ownership, end of life, geometry and listener dispatch. A group
 * owns its children through shared references while each child holds a plain pointer back, so
 * insert and detach change both sides together. detach only unlinks an object, which can then be
 * inserted elsewhere; removeSelf also ends the life of its whole subtree. Geometry is worked out
 * on demand by multiplying local transforms along the parent chain.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>

#include "platform/display/Stage.h"  // IWYU pragma: keep

namespace platform {

DisplayObject::~DisplayObject() = default;

void DisplayObject::setSize(double w, double h) {
    width_ = w;
    height_ = h;
}

void DisplayObject::finalizeTree() {
    if (!life_.alive()) return;
    // Ended before anything else, so a repeated or nested call returns at the check above and the
    // listeners run once.
    life_.end();
    if (isGroup()) {
        for (auto& c : static_cast<Group*>(this)->children()) c->finalizeTree();
    }
    // Children have finished by now, so a parent's listeners run after theirs. The list is moved
    // out so that a listener touching finalize_ does not disturb the loop.
    auto listeners = std::move(finalize_);
    finalize_.clear();
    for (auto& fn : listeners) fn();
}

void DisplayObject::removeSelf() {
    // Keep this object alive while it is finalised, even when the parent held the last reference.
    auto keep = shared_from_this();
    // Detached first, so finalize listeners already see an object without a parent.
    if (parent_) parent_->detach(this);
    finalizeTree();
}

void DisplayObject::toFront() {
    if (!parent_) return;
    Group* p = parent_;
    // detach drops the group's reference, which may be the last one; this one carries the object
    // over to the insert. Its life is not ended by the move.
    auto keep = shared_from_this();
    p->detach(this);
    p->insert(keep);
}

void DisplayObject::toBack() {
    if (!parent_) return;
    Group* p = parent_;
    auto keep = shared_from_this();
    p->detach(this);
    p->insert(0, keep);
}

// Climbs to the topmost ancestor; a tree whose root is not a Stage gives nullptr.
Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->kind_ == Kind::Stage ? const_cast<Stage*>(static_cast<const Stage*>(o)) : nullptr;
}

bool DisplayObject::isShownOnStage() const {
    const DisplayObject* o = this;
    while (true) {
        // One hidden or fully transparent ancestor is enough to hide the object.
        if (!o->isVisible || o->alpha <= 0) return false;
        if (!o->parent_) return o->kind_ == Kind::Stage;
        o = o->parent_;
    }
}

Affine DisplayObject::contentTransform() const {
    Affine t = localTransform();
    // Each ancestor's matrix goes on the left, so the object's own transform applies first and the
    // root's last.
    for (Group* p = parent_; p; p = p->parent()) t = p->localTransform() * t;
    return t;
}

std::optional<Bounds> DisplayObject::localBox() const {
    // The local origin is the anchor point: a width of 100 with anchorX 0.5 spans -50 to 50.
    return Bounds{-anchorX * width(), -anchorY * height(), (1 - anchorX) * width(), (1 - anchorY) * height()};
}

Bounds DisplayObject::contentBounds() const {
    Affine parentT;
    for (Group* p = parent_; p; p = p->parent()) parentT = p->localTransform() * parentT;
    return boundsIn(parentT * localTransform());
}

Bounds DisplayObject::boundsIn(const Affine& toContent) const {
    auto box = localBox();
    if (!box) return Bounds::empty();
    return toContent.mapBounds(*box);
}

bool DisplayObject::hitsSelf(const Affine& toContent, Point p) const {
    auto box = localBox();
    if (!box) return false;
    // The point is brought into local space rather than the box into content space, so a rotated
    // object is tested against its real shape, not its bounding rectangle.
    Point local = toContent.inverted().map(p);
    return box->contains(local.x, local.y);
}

uint64_t DisplayObject::addTouchListener(TouchListener fn) {
    // Touch and tap listeners draw from one counter, so an id is not shared between the two lists.
    uint64_t id = nextListener_++;
    touch_.emplace_back(id, std::move(fn));
    return id;
}

uint64_t DisplayObject::addTapListener(TapListener fn) {
    uint64_t id = nextListener_++;
    tap_.emplace_back(id, std::move(fn));
    return id;
}

void DisplayObject::removeTouchListener(uint64_t id) {
    std::erase_if(touch_, [id](auto& e) { return e.first == id; });
}

void DisplayObject::removeTapListener(uint64_t id) {
    std::erase_if(tap_, [id](auto& e) { return e.first == id; });
}

bool DisplayObject::deliverTouch(const TouchEvent& e) {
    // A listener may remove this object or change its listeners; the extra reference and the
    // copied list keep the loop valid. The first listener to return true stops the rest.
    auto keep = shared_from_this();
    auto snapshot = touch_;
    TouchEvent ev = e;
    ev.target = this;
    for (auto& [id, fn] : snapshot) {
        if (fn(ev)) return true;
    }
    return false;
}

bool DisplayObject::deliverTap(const TapEvent& e) {
    auto keep = shared_from_this();
    auto snapshot = tap_;
    TapEvent ev = e;
    ev.target = this;
    for (auto& [id, fn] : snapshot) {
        if (fn(ev)) return true;
    }
    return false;
}

// ---- Group

Group::~Group() {
    for (auto& c : children_) {
        // A child held elsewhere outlives the group, so its back pointer must be cleared. It is
        // finalised all the same.
        c->parent_ = nullptr;
        c->finalizeTree();
    }
}

void Group::insert(ObjectRef child) {
    insert(children_.size(), std::move(child));
}

void Group::insert(size_t index, ObjectRef child) {
    if (!child || child.get() == this) return;
    if (child->parent_) child->parent_->detach(child.get());
    child->parent_ = this;
    // Clamped after the detach, which may have shortened this very list: with A, B, C, inserting A
    // at 3 first leaves B, C, then 3 becomes 2 and the order is B, C, A.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

double Group::width() const {
    // Measured with the group's own scale but without its position or rotation: children spanning
    // 50 units at xScale 2 give 100.
    Bounds b = boundsIn(Affine::trs(0, 0, 0, xScale, yScale));
    return b.isEmpty() ? 0 : b.width();
}

double Group::height() const {
    Bounds b = boundsIn(Affine::trs(0, 0, 0, xScale, yScale));
    return b.isEmpty() ? 0 : b.height();
}

std::optional<size_t> Group::indexOf(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return i;
    return std::nullopt;
}

void Group::detach(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    ObjectRef keep = *it;  // released after the parent pointer is cleared
    children_.erase(it);
    keep->parent_ = nullptr;
}

// Each removeSelf detaches the last child, so the loop ends, and finalises it too.
void Group::removeAllChildren() {
    while (!children_.empty()) children_.back()->removeSelf();
}

Bounds Group::boundsIn(const Affine& toContent) const {
    Bounds out = Bounds::empty();
    // The full matrix is passed down to each child instead of mapping a finished group box, which
    // keeps the bounds tight under rotation. Without children the result stays empty.
    for (auto& c : children_) out.include(c->boundsIn(toContent * c->localTransform()));
    return out;
}

std::optional<Bounds> Container::localBox() const {
    return Bounds{-anchorX * width_, -anchorY * height_, (1 - anchorX) * width_, (1 - anchorY) * height_};
}

// Uses the container's set size alone; children reaching outside it do not widen the bounds.
Bounds Container::boundsIn(const Affine& toContent) const {
    return toContent.mapBounds(*localBox());
}

}  // namespace platform
