#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/display/Image.h"

namespace platform {

struct SpinnerOptions {
    std::optional<double> left, top;  // the top-left corner; else x, y is the centre
    double x = 0, y = 0;
    double width = 15, height = 15;
    std::string path;            // the image that turns; without one (or when it is missing) a ring of ticks
    double deltaAngle = 10;      // degrees per step
    double incrementEvery = 20;  // ms between steps
};

// A busy indicator: an image turned a few degrees at a fixed interval while it runs. Removing it
// stops it for good.
class Spinner : public Group {
  public:
    Spinner(Platform& platform, SpinnerOptions options);

    void start();
    void stop();
    bool isRunning() const { return !isRemoved() && timer_.valid() && platform_.loop.isPending(timer_); }
    double angle() const { return face_->rotation; }

  private:
    Platform platform_;
    SpinnerOptions options_;
    std::shared_ptr<DisplayObject> face_;
    TimerHandle timer_;
};

std::shared_ptr<Spinner> newSpinner(Platform& platform, SpinnerOptions options);

}  // namespace platform
