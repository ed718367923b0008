#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/display/DisplayObject.h"

namespace platform {

enum class Easing { Linear, InQuad, OutQuad, InOutQuad, OutExpo, InOutExpo, OutBack };

// The eased progress of t in [0, 1]; outBack overshoots past 1 before settling.
double ease(Easing easing, double t);

struct TransitionParams {
    double time = 500;
    double delay = 0;
    std::optional<double> x, y, alpha, xScale, yScale, rotation, width, height;
    Easing easing = Easing::Linear;
    std::function<void()> onComplete;
};

struct TransitionHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
};

// Transitions of display properties, advanced at the start of every frame. A transition of 0 ms
// completes, and calls onComplete, on the next frame. A transition of a removed object stops
// without completing.
class Transitions {
  public:
    explicit Transitions(RunLoop& loop);
    TransitionHandle to(const ObjectRef& object, TransitionParams params);
    void cancel(TransitionHandle handle);
    void cancelAll(const DisplayObject* object);
    bool isRunning(TransitionHandle handle) const;
    size_t count() const { return running_.size(); }

  private:
    struct Running {
        uint64_t id;
        std::weak_ptr<DisplayObject> object;
        Watch life;
        TransitionParams params;
        double start;
        bool begun = false;
        double fromX, fromY, fromAlpha, fromXs, fromYs, fromRot, fromW, fromH;
    };
    void frame(double now);
    static void apply(Running& r, DisplayObject& o, double k);

    RunLoop& loop_;
    uint64_t nextId_ = 1;
    std::vector<Running> running_;
};

}  // namespace platform
