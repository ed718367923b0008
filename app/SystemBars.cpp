/*
 * Picks Android's system bar mode from the API level and applies it; both setters check for
 * Android first, because the choice itself reads only the level and doesn't look at the platform.
 */
#include "app/SystemBars.h"

namespace app {

platform::SystemBarMode usualSystemBarMode(const platform::Device& device) {
    return device.systemInfo().androidApiLevel < 19 ? platform::SystemBarMode::LowProfile
                                                    : platform::SystemBarMode::ImmersiveSticky;
}

void setUsualSystemBars(AppContext& ctx) {
    auto& device = ctx.sys.device;
    if (device.isAndroid()) device.setSystemBarMode(usualSystemBarMode(device));
}

void setLowProfileSystemBars(AppContext& ctx) {
    auto& device = ctx.sys.device;
    if (device.isAndroid()) device.setSystemBarMode(platform::SystemBarMode::LowProfile);
}

}  // namespace app
