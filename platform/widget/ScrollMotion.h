#pragma once

#include <vector>

#include "platform/display/Geometry.h"

// The physics shared by every scrolling widget: speed at release, the drag past an end, the glide
// with friction. Positions are content offsets: 0 at the start, negative once scrolled.
namespace platform::scroll {

inline constexpr double kFrame = 1000.0 / 60.0;
inline constexpr double kStopSpeed = 0.01;       // points per ms under which a glide stops
inline constexpr double kMaxSpeed = 6;           // points per ms, the fastest fling
inline constexpr double kSampleWindow = 100;     // ms of finger history used for the release speed
inline constexpr double kOverscrollDrag = 0.55;  // per-frame speed kept while gliding past an end
inline constexpr double kReturnTime = 300;       // ms to come back to an end after a bounce

// The positions an axis may rest at.
struct Range {
    double min = 0, max = 0;
    double clamp(double v) const { return v < min ? min : (v > max ? max : v); }
    bool contains(double v) const { return v >= min && v <= max; }
};

// The finger's recent positions, for the speed of a fling.
class VelocityTracker {
  public:
    void reset() { samples_.clear(); }
    void add(double time, Point p);
    // Points per ms over the last moments of the drag; zero when the finger rested before lifting.
    Point velocity(double now) const;

  private:
    struct Sample {
        double t;
        Point p;
    };
    std::vector<Sample> samples_;
};

// Where the content sits when the finger has moved `delta` from where the drag started: past an
// end it follows at half the finger's rate when it may bounce, else it stops at the end.
double dragPosition(double start, double delta, Range range, bool bounce);

// Advances a glide by dt ms. Inside the range the speed decays by `friction` per frame; past an
// end it stops at once (no bounce) or decays fast. Returns whether the axis is still moving.
bool glideStep(double& pos, double& velocity, double dt, double friction, Range range, bool bounce);

}  // namespace platform::scroll
