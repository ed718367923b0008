#pragma once

#include <memory>

#include "app/AppContext.h"

namespace shell {

// The user's position: the session's record `centerPoint`, returned at once and never waited for.
// The first call starts the kit's one location listener, which lives for the rest of the run and
// writes the latitude and longitude of every fix into that record (events with an error code are
// ignored, and every event in the simulator, so the position stays at the edition's default point
// there). Later calls add no listener. Every holder of the record sees the newest position.
std::shared_ptr<app::GeoPoint> getuserlocgps(app::AppContext& ctx);

}  // namespace shell
