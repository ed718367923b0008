#pragma once

// The download for a newly picked town: the completion flags reset, the product table emptied, the
// categories, deals and news fetched again in town-change mode, and, once they are in, every hidden
// screen removed and the home screen opened.

#include <string>

#include "app/AppContext.h"
#include "platform/core/Life.h"
#include "platform/core/RunLoop.h"

namespace app {

// The town change under way: its per-frame watcher and its time-out. A new pick replaces the one
// still under way, so that one watcher opens the home screen once.
class TownChange {
  public:
    // How long the town change may take before the home screen opens with what is cached.
    static constexpr double kTimeoutMs = 15000;

    explicit TownChange(AppContext& ctx) : ctx_(ctx) {}
    TownChange(const TownChange&) = delete;
    TownChange& operator=(const TownChange&) = delete;

    // `executeMainLight`: starts the downloads for the town now in `maville` and the watcher.
    void executeMainLight();
    bool underWay() const { return watcher_ != 0; }

  private:
    void watch();
    void timedOut();
    // Rebuilds every screen for the new town and opens the home screen.
    void finish();
    void stop();

    AppContext& ctx_;
    platform::ListenerId watcher_ = 0;
    platform::TimerHandle timeout_;
    platform::LifeToken life_;
};

}  // namespace app
