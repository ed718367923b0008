#pragma once

// The launch gate: a check, on frames and at the splash timer's third tick, that opens the first
// screen once the update check has passed, the splash has been on screen for three ticks of its
// timer and every start-up download has reported; with the splash-minimum timer and the load-error
// timer.

#include <memory>

#include "app/AppContext.h"

namespace app {

struct LaunchState {
    platform::TimerHandle splashMinimum, loadError;
    platform::ListenerId gate = 0;  // 0 once the gate opened or closed
    bool opened = false;
};

// The flags the gate waits for: the contest check, the categories, the first deal slot and every
// news and deal slot (an extra slot that is off reports at once). `JSON_bp3` is not among them.
bool allDownloadsReported(const AppContext& ctx);

// 1000 ms, three ticks, then `showsplashnow` and the gate checked in that same tick; the ticks count
// from the frame that first shows the splash (draw it first). Stops at once when an update is
// required.
void startSplashMinimumTimer(AppContext& ctx, const std::shared_ptr<LaunchState>& state);
// 1000 ms, fifteen ticks, then the alert "Erreur de chargement" (on Android closing it quits);
// stops at once when an update is required.
void startLoadErrorTimer(AppContext& ctx, const std::shared_ptr<LaunchState>& state);
// The gate itself; it removes itself once it opened, or when an update is required.
void installLaunchGate(AppContext& ctx, const std::shared_ptr<LaunchState>& state);
// Whether the gate's conditions decide it: open (the update check passed, the splash time is over
// and every download reported) or closed (an update is required).
bool launchGateDecides(const AppContext& ctx);
// One check of the installed gate (the frame listener and the splash timer run it). The listener
// runs only on frames where the conditions decide, the first frame after the last of them changed.
void checkLaunchGate(AppContext& ctx, LaunchState& state);

}  // namespace app
