#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/Platform.h"
#include "platform/display/Shapes.h"
#include "platform/widget/ScrollMotion.h"

namespace platform {

// Which way a finger must move for a rule to apply.
enum class Axis { Any, Vertical, Horizontal };

// When a control inside a scrolling widget hands its touch to that widget: once the finger has
// moved more than `threshold` points from where it went down, along `axis`.
struct HandOver {
    double threshold = 10;
    Axis axis = Axis::Any;
    bool passed(const TouchEvent& e) const;
};

struct ScrollToY {
    double y = 0;       // content offset: 0 at the top, negative further down
    double time = 400;  // ms; 0 jumps at once
    std::function<void()> onComplete;
};

struct ScrollToPosition {
    std::optional<double> x, y;  // content offsets; an absent one stays
    double time = 400;
    std::function<void()> onComplete;
};

// The base of every scrolling widget: a clipping container whose content follows the finger,
// glides on with friction after a fling, stops or bounces at its ends, and scrolls to an offset
// over a time. It takes the stage focus when a touch begins on it, and controls inside it hand
// their touch over with takeFocus() once the finger has moved past their threshold.
class Scroller : public Container {
  public:
    // The content's offset: {0, 0} at rest at the start, negative once scrolled right or down.
    Point getContentPosition() const { return pos_; }
    void scrollToPosition(ScrollToPosition to);
    void scrollToY(ScrollToY to);
    // Takes the touch from a child (the child gets cancelled) and drags from where it began.
    void takeFocus(const TouchEvent& e);
    bool isMoving() const { return motion_ != Motion::Idle; }
    bool isDragging() const;
    bool scrollsHorizontally() const { return horizontal_; }
    bool scrollsVertically() const { return vertical_; }

    double friction = 0.972;      // speed kept per frame while gliding; 0: no glide after release
    bool isBounceEnabled = true;  // whether the content may be pulled past its ends
    // Receives every touch the widget handles (began, moved, ended, cancelled), after its own
    // handling, so that screens can page or hand the touch on.
    std::function<void(const TouchEvent&)> listener;

  protected:
    struct Setup {
        double width = 320, height = 480;
        bool horizontal = false, vertical = true;
        std::optional<Color> backgroundColor = Color{1, 1, 1, 1};
        bool hideScrollBar = false;
        double topPadding = 0, bottomPadding = 0;
        // A finger that moves less than this may still press a row or pick a label.
        double dragSlop = 0;
    };
    Scroller(Platform& platform, Setup setup);

    // The size of what scrolls, paddings excluded.
    virtual Point contentSize() const = 0;
    // Runs after every change of the offset.
    virtual void onScrolled() {}
    // Runs when the content has come to rest after a drag, a glide or a scroll to an offset.
    virtual void onMotionEnded() {}
    // A touch went down on the widget; `stoppedMotion` when it caught the content moving.
    virtual void onTouchBegan(const TouchEvent&, bool /*stoppedMotion*/) {}
    // The finger moved past the slop along the scrolling axis: the content follows it from now.
    virtual void onDragStarted(const TouchEvent&) {}
    // A move across a single-axis widget that no ancestor takes. Return false to drag anyway.
    virtual bool onCrossMove(const TouchEvent&) { return false; }
    // The touch ended or was cancelled without becoming a drag.
    virtual void onTouchEnded(const TouchEvent&, bool /*cancelled*/) {}

    Group& content() { return *content_; }
    const Group& content() const { return *content_; }
    Platform& platform() { return platform_; }
    double topPadding() const { return topPadding_; }
    double bottomPadding() const { return bottomPadding_; }
    // The content must be measured again (children were added or the scroll size changed).
    void invalidateContentSize() { sizeDirty_ = true; }
    // Moves the content at once, within its ends, stopping any motion.
    void jumpTo(Point p);
    // Moves to p over `time` ms (at once when 0); a drag in progress lets go of the content.
    void animateTo(Point p, double time, std::function<void()> onComplete);
    scroll::Range rangeX() const;
    scroll::Range rangeY() const;
    // The view's left and top edges in its own coordinates (its origin is its anchor point).
    double viewLeft() const { return -anchorX * width(); }
    double viewTop() const { return -anchorY * height(); }

  private:
    enum class Motion { Idle, Glide, Animate };
    enum class Mode { None, Undecided, Dragging, Across, Released };
    struct Tween {
        Point from, to;
        double start = 0, duration = 0;
        std::function<void()> onComplete;
    };

    bool handleTouch(const TouchEvent& e);
    void beginTouch(const TouchEvent& e);
    bool moveTouch(const TouchEvent& e);  // true when the touch was handed to another widget
    void endTouch(const TouchEvent& e, bool cancelled);
    void startDrag(const TouchEvent& e);
    bool outOfRange() const;
    void updateBar();
    void dragTo(const TouchEvent& e);
    void release(Point velocity);
    void returnIntoRange();
    void frame(double now);
    void motionStopped();
    void ensureFrames();
    void stopFrames();
    void applyPosition();
    void layout();
    void showBar();
    void fadeBar();
    Scroller* crossAxisAncestor() const;
    Point measured() const;

    Platform platform_;
    bool horizontal_, vertical_;
    bool hideScrollBar_;
    double topPadding_, bottomPadding_;
    double dragSlop_;
    std::shared_ptr<Rect> background_;
    std::shared_ptr<Group> content_;
    std::shared_ptr<RoundedRect> bar_;

    Point pos_{0, 0};
    Point velocity_{0, 0};
    Motion motion_ = Motion::Idle;
    Tween tween_;
    ListenerId frameListener_ = 0;
    double lastFrame_ = 0;
    mutable Point size_{0, 0};
    mutable bool sizeDirty_ = true;

    struct Touch {
        Mode mode = Mode::None;
        int id = 0;
        Point startPos{0, 0};
        Point fingerStart{0, 0};
        bool stoppedMotion = false;
    } touch_;
    bool takingOver_ = false;
    scroll::VelocityTracker tracker_;
};

// Hands a touch that began on `child` to the nearest scrolling widget above it once the finger
// has passed the rule; returns whether it did (the child then receives the cancelled phase).
bool handTouchToScroller(const DisplayObject& child, const TouchEvent& e, const HandOver& rule);

}  // namespace platform
