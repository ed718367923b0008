/*
 * Hands out the session's shared position record and keeps it current through a single location
 * listener, whose non-zero handle in `globals.gpsListener` marks it as started.
 */
#include "shell/kit/Location.h"

namespace shell {

std::shared_ptr<app::GeoPoint> getuserlocgps(app::AppContext& ctx) {
    auto point = ctx.session.centerPoint;
    if (ctx.globals.gpsListener == 0 && point) {
        auto& device = ctx.sys.device;
        const bool simulator = device.systemInfo().isSimulator;
        // The callback holds its own shared pointer, so the record outlives any other holder;
        // without a record no listener starts, and a later call tries again.
        ctx.globals.gpsListener =
            device.addLocationListener([point, simulator](const platform::LocationEvent& e) {
                if (e.isError() || simulator) return;
                point->latitude = e.latitude;
                point->longitude = e.longitude;
            });
    }
    return point;
}

}  // namespace shell
