#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Life.h"
#include "platform/display/Geometry.h"
#include "platform/display/Touch.h"

namespace platform {

class Group;
class Stage;

// An image mask: white shows the object, black hides it; placed at the object's centre.
struct Mask {
    std::string path;  // absolute path of the mask image
    double xScale = 1, yScale = 1;
    double x = 0, y = 0;
};

// The base of every object of the display tree. Screens set the public fields freely; sizes go
// through setSize() because some kinds (text) measure themselves.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    enum class Kind { Group, Container, Stage, Rect, RoundedRect, Circle, Line, Image, Text };

    explicit DisplayObject(Kind kind) : kind_(kind) {}
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    Kind kind() const { return kind_; }
    bool isGroup() const { return kind_ == Kind::Group || kind_ == Kind::Container || kind_ == Kind::Stage; }

    double x = 0, y = 0;
    double anchorX = 0.5, anchorY = 0.5;  // 0: left or top edge at x or y; 1: right or bottom edge
    double xScale = 1, yScale = 1;        // negative mirrors
    double rotation = 0;                  // degrees, clockwise
    double alpha = 1;
    bool isVisible = true;
    bool isHitTestable = false;  // an invisible object still catches touches when set
    std::string name;            // free label, for finding objects and for diagnostics

    // Fill (the text colour of a text) and stroke.
    Color fill{1, 1, 1, 1};
    bool hasFill = true;
    Color stroke{0, 0, 0, 1};
    double strokeWidth = 0;
    void setFillColor(Color c) {
        fill = c;
        hasFill = true;
    }
    std::optional<Mask> mask;
    // A hint to the renderer: draw the object and its children once into an image and composite
    // that while none of them changes (table rows). It changes nothing in what is drawn.
    bool cacheAsImage = false;
    // A hint to the renderer for a group that pulses (an unread badge): it is drawn once, at its own
    // scale of 1, into an image, and that image is drawn at its scale, as a phone's compositor
    // scales a layer. At a scale other than 1 its pixels are those of the image resampled.
    bool scalesAsImage = false;
    // What the renderer last drew of the object, owned by the renderer (opaque here).
    mutable std::shared_ptr<void> renderRecord;

    virtual double width() const { return width_; }
    virtual double height() const { return height_; }
    virtual void setSize(double w, double h);
    void setWidth(double w) { setSize(w, height()); }
    void setHeight(double h) { setSize(width(), h); }

    // Tree.
    Group* parent() const { return parent_; }
    void removeSelf();
    bool isRemoved() const { return !life_.alive(); }
    Watch watch() const { return life_.watch(); }
    void toFront();
    void toBack();
    Stage* stage() const;
    // Whether the object and all its ancestors are visible, and it sits in a stage.
    bool isShownOnStage() const;

    // Geometry. The local frame has its origin at (x, y); a shape occupies its anchored box there.
    Affine localTransform() const { return Affine::trs(x, y, rotation, xScale, yScale); }
    Affine contentTransform() const;  // local -> content coordinates
    Point localToContent(double lx, double ly) const { return contentTransform().map({lx, ly}); }
    Point contentToLocal(double cx, double cy) const { return contentTransform().inverted().map({cx, cy}); }
    // The object's own box in local coordinates (none for a plain group).
    virtual std::optional<Bounds> localBox() const;
    // Axis-aligned bounds in content coordinates, descendants included for groups.
    Bounds contentBounds() const;
    virtual Bounds boundsIn(const Affine& toContent) const;

    // Touch.
    uint64_t addTouchListener(TouchListener fn);
    uint64_t addTapListener(TapListener fn);
    void removeTouchListener(uint64_t id);
    void removeTapListener(uint64_t id);
    bool hasTouchListeners() const { return !touch_.empty(); }
    bool hasTapListeners() const { return !tap_.empty(); }
    bool deliverTouch(const TouchEvent& e);
    bool deliverTap(const TapEvent& e);
    // Runs once when the object leaves the tree for good (removeSelf of it or of an ancestor).
    void addFinalizeListener(std::function<void()> fn) { finalize_.push_back(std::move(fn)); }

    // Whether this object, placed under `toParentContent`, is hit at content point p.
    virtual bool hitsSelf(const Affine& toContent, Point p) const;

  protected:
    friend class Group;
    void finalizeTree();
    double width_ = 0, height_ = 0;

  private:
    Kind kind_;
    Group* parent_ = nullptr;
    LifeToken life_;
    uint64_t nextListener_ = 1;
    std::vector<std::pair<uint64_t, TouchListener>> touch_;
    std::vector<std::pair<uint64_t, TapListener>> tap_;
    std::vector<std::function<void()>> finalize_;
};

using ObjectRef = std::shared_ptr<DisplayObject>;

// A group holds children in drawing order (last on top). Its own anchors do not apply.
class Group : public DisplayObject {
  public:
    Group() : DisplayObject(Kind::Group) {}
    ~Group() override;

    void insert(ObjectRef child);
    void insert(size_t index, ObjectRef child);  // index clamped to the number of children
    size_t numChildren() const { return children_.size(); }
    const ObjectRef& child(size_t i) const { return children_.at(i); }
    const std::vector<ObjectRef>& children() const { return children_; }
    std::optional<size_t> indexOf(const DisplayObject* child) const;
    // Removes every child (each is finalised).
    void removeAllChildren();
    // Takes a child out of the group without finalising it, so it can be inserted again.
    void detachChild(DisplayObject* child) { detach(child); }

    // The extent of the children, in the group's coordinates scaled by its own scale.
    double width() const override;
    double height() const override;
    void setSize(double, double) override {}
    std::optional<Bounds> localBox() const override { return std::nullopt; }
    Bounds boundsIn(const Affine& toContent) const override;

  protected:
    explicit Group(Kind kind) : DisplayObject(kind) {}

  private:
    friend class DisplayObject;
    void detach(DisplayObject* child);  // removes without finalising
    std::vector<ObjectRef> children_;
};

// A group that clips its children to its anchored box; children's origin is its anchor point.
class Container : public Group {
  public:
    Container(double w, double h) : Group(Kind::Container) { setSizeRaw(w, h); }
    double width() const override { return width_; }
    double height() const override { return height_; }
    void setSize(double w, double h) override { setSizeRaw(w, h); }
    std::optional<Bounds> localBox() const override;
    Bounds boundsIn(const Affine& toContent) const override;

  private:
    void setSizeRaw(double w, double h) {
        width_ = w;
        height_ = h;
    }
};

template <class T>
T* findAncestor(const DisplayObject* o) {
    for (Group* p = o ? o->parent() : nullptr; p; p = p->parent()) {
        if (auto* t = dynamic_cast<T*>(p)) return t;
    }
    return nullptr;
}

}  // namespace platform
